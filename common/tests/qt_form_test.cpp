// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt window itself, on a small layout of its own: which layouts it refuses, and how
// it paints its frames.

#include "qt_form.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <memory>

namespace {

using form::ButtonName;
using form::FormLayout;
using form::FrameName;
using form::LabelName;
using form::TextBoxName;

constexpr FrameName kTitled{"Titled"};
constexpr FrameName kBare{"Bare"};
constexpr TextBoxName kEntry{"ENTRY"};
constexpr LabelName kAnswer{"ANSWER"};
constexpr ButtonName kGo{"GO"};

// Two frames, one with a title and one without, as both programs have.
FormLayout SmallLayout() {
  FormLayout layout{"Small", "SMALL", 3000, 3000, {}, kGo, {}};
  layout.controls = {
      form::Frame(kTitled, std::nullopt, {120, 120, 2700, 1000}, "TITLE", 0),
      form::CaptionLabel("Caption", kTitled, {120, 360, 900, 255}, "ENTRY:", 1, kEntry.name),
      form::TextBox(kEntry, kTitled, {1100, 360, 1200, 285}, 2),
      form::Frame(kBare, std::nullopt, {120, 1300, 2700, 1000}, "", 3),
      form::ResultLabel(kAnswer, kBare, {1100, 360, 1200, 255}, 4),
      form::Button(kGo, std::nullopt, {120, 2500, 1000, 375}, "GO", 5),
  };
  layout.clickHandlers = {{kGo, [](form::FormSurface& surface) { surface.SetCaption(kAnswer, "done"); }}};
  return layout;
}

QByteArray MappedFiles() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

bool ImageFormatPluginLoaded() {
  return MappedFiles().contains("/imageformats/");
}

// The font files this process has open, by name.
QStringList MappedFontFiles() {
  QStringList fonts;
  for (const QByteArray& line : MappedFiles().split('\n')) {
    const qsizetype slash = line.lastIndexOf('/');
    if (slash >= 0 && (line.endsWith(".ttf") || line.endsWith(".otf"))) {
      const QString file = QString::fromUtf8(line.mid(slash + 1));
      if (!fonts.contains(file)) fonts.append(file);
    }
  }
  return fonts;
}

}  // namespace

class QtFormTest : public QObject {
  Q_OBJECT

 private slots:
  // First, while nothing in this process has painted yet: the first paint opens the face
  // the window shows, and no image format plugin. (A text box lays its empty text out in
  // the application's font as it is made, which may open the desktop's face too.)
  void firstPaintLoadsOnlyWhatItShows() {
    QVERIFY(!ImageFormatPluginLoaded());
    form::QtForm window(SmallLayout());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    (void)window.grab();
    QVERIFY(!ImageFormatPluginLoaded());
    const QStringList fonts = MappedFontFiles();
    QVERIFY2(fonts.contains(QStringLiteral("DejaVuSansCondensed.ttf")), qPrintable(fonts.join(u' ')));
    QVERIFY2(fonts.size() <= 2, qPrintable(fonts.join(u' ')));
  }

  // The desktop's fonts stay as they were, for the whole application and for each kind of
  // widget: message boxes and tool tips are drawn in them.
  void keepsTheDesktopsFonts() {
    const QFont before = QApplication::font();
    QFont boxFont(QStringLiteral("DejaVu Serif"));
    boxFont.setPointSize(17);
    QApplication::setFont(boxFont, "QMessageBox");
    const QFont tipFont = QApplication::font("QTipLabel");
    {
      form::QtForm window(SmallLayout());
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      QCOMPARE(QApplication::font(), before);
      QCOMPARE(QApplication::font("QMessageBox"), boxFont);
      QCOMPARE(QApplication::font("QTipLabel"), tipFont);
      QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("ENTRY"))->font(), form::QtForm::LayoutFont());
    }
    QApplication::setFont(QApplication::font("QWidget"), "QMessageBox");
  }

  void framesAreDrawnAsFusionDrawsThem() {
    form::QtForm window(SmallLayout());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage ours = window.grab().toImage();
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const auto frames = window.findChildren<QGroupBox*>();
    QCOMPARE(frames.size(), 2);
    for (QGroupBox* frame : frames) frame->setStyle(fusion.get());
    const QImage fusions = window.grab().toImage();
    for (QGroupBox* frame : frames) frame->setStyle(nullptr);
    QCOMPARE(ours, fusions);
  }

  void refusesLayoutsWhoseNamesDoNotFit_data() {
    QTest::addColumn<int>("fault");
    QTest::newRow("duplicate control") << 0;
    QTest::newRow("control in an unknown frame") << 1;
    QTest::newRow("caption for an unknown control") << 2;
    QTest::newRow("handler for an unknown button") << 3;
    QTest::newRow("button without a handler") << 4;
    QTest::newRow("button bound twice") << 5;
    QTest::newRow("unknown cancel button") << 6;
  }
  void refusesLayoutsWhoseNamesDoNotFit() {
    QFETCH(int, fault);
    FormLayout layout = SmallLayout();
    switch (fault) {
      case 0:
        layout.controls.push_back(form::TextBox(kEntry, std::nullopt, {}, 9));
        break;
      case 1:
        layout.controls.push_back(form::TextBox({"OTHER"}, FrameName{"Nowhere"}, {}, 9));
        break;
      case 2:
        layout.controls.push_back(form::CaptionLabel("Stray", std::nullopt, {}, "X", 9, "MISSING"));
        break;
      case 3:
        layout.clickHandlers.push_back({{"STOP"}, [](form::FormSurface&) {}});
        break;
      case 4:
        layout.clickHandlers.clear();
        break;
      case 5:
        layout.clickHandlers.push_back(layout.clickHandlers.front());
        break;
      case 6:
        layout.cancelButton = ButtonName{"STOP"};
        break;
    }
    QVERIFY_THROWS_EXCEPTION(form::InvalidLayout, form::QtForm{std::move(layout)});
  }

  void buildsTheSoundLayout() {
    form::QtForm window(SmallLayout());
    QCOMPARE(window.size(), QSize(200, 200));
    QVERIFY(window.findChild<QWidget*>(QStringLiteral("ENTRY")) != nullptr);
  }
};

QTEST_MAIN(QtFormTest)
#include "qt_form_test.moc"
