// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt window itself, on a small layout of its own: which layouts it refuses, and how
// it paints its frames.

#include "qt_form.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <functional>
#include <memory>

#include "calculator_window.h"
#include "numeric.h"
#include "window_test_support.h"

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

constexpr form::LayoutFont kFont{"DejaVu Sans Condensed", 11, 7};
constexpr form::OverflowNotice kNotice{"TOO BIG", "OVERFLOW"};

// Two frames, one with a title and one without, as both programs have.
FormLayout SmallLayout() {
  FormLayout layout{"Small", "SMALL", 3000, 3000, {}, kGo, {}, kFont, calculator::kWindowIcon, kNotice, "EMPTY"};
  layout.controls = {
      form::Frame(kTitled, std::nullopt, {120, 120, 2700, 990}, "TITLE", 0),
      form::CaptionLabel("Caption", kTitled, {120, 360, 900, 255}, "ENTRY:", 1, kEntry.name),
      form::TextBox(kEntry, kTitled, {1095, 360, 1200, 285}, 2),
      form::Frame(kBare, std::nullopt, {120, 1290, 2700, 990}, "", 3),
      form::ResultLabel(kAnswer, kBare, {1095, 360, 1200, 255}, 4),
      form::Button(kGo, std::nullopt, {120, 2490, 990, 375}, "GO", 5),
  };
  layout.clickHandlers = {{kGo, [](form::FormSurface& surface) { surface.SetCaption(kAnswer, "done"); }}};
  return layout;
}

FormLayout With(FormLayout layout, const std::function<void(FormLayout&)>& change) {
  change(layout);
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

Q_DECLARE_METATYPE(form::FormLayout)

class QtFormTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { form::SetUpApplication("org.bookcalc.FormTest"); }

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
      QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("ENTRY"))->font(), form::QtForm::FontOf(kFont));
    }
    QApplication::setFont(QApplication::font("QWidget"), "QMessageBox");
  }

  // A frame without a title is Fusion's own, pixel for pixel.
  void bareFramesAreDrawnAsFusionDrawsThem() {
    form::QtForm window(SmallLayout());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* bare = window.findChild<QGroupBox*>(QStringLiteral("Bare"));
    const QImage ours = bare->grab().toImage();
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    bare->setStyle(fusion.get());
    const QImage fusions = bare->grab().toImage();
    bare->setStyle(nullptr);
    QCOMPARE(ours, fusions);
  }

  // A titled frame's line runs through its title, clear of the controls below it, where
  // Fusion's own would cross the first of them.
  void framesCrossNoControl() {
    FormLayout layout = SmallLayout();
    layout.controls[1].place.top = 240;  // the caption as near the title as the programs' are
    layout.controls[2].place.top = 240;
    form::QtForm window(std::move(layout));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(form::testing::ControlsCrossedByFrames(&window), QStringList{});
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    auto* titled = window.findChild<QGroupBox*>(QStringLiteral("Titled"));
    titled->setStyle(fusion.get());
    const QStringList crossedByFusion = form::testing::ControlsCrossedByFrames(&window);
    titled->setStyle(nullptr);
    QVERIFY(!crossedByFusion.isEmpty());
  }

  void refusesLayoutsThatDoNotFitTogether_data() {
    QTest::addColumn<FormLayout>("layout");
    QTest::addColumn<QString>("reason");  // what the refusal says
    using form::ControlKind;
    QTest::newRow("duplicate control") << With(SmallLayout(), [](FormLayout& l) {
      l.controls.push_back(form::TextBox(kEntry, std::nullopt, {}, 9));
    }) << "duplicate control ENTRY";
    QTest::newRow("control in an unknown frame") << With(SmallLayout(), [](FormLayout& l) {
      l.controls.push_back(form::TextBox({"OTHER"}, FrameName{"Nowhere"}, {}, 9));
    }) << "OTHER lies in an unknown frame";
    QTest::newRow("caption for an unknown control") << With(SmallLayout(), [](FormLayout& l) {
      l.controls.push_back(form::CaptionLabel("Stray", std::nullopt, {}, "X", 9, "MISSING"));
    }) << "Stray captions an unknown control";
    QTest::newRow("caption from a control that is no label") << With(SmallLayout(), [](FormLayout& l) {
      form::Control box = form::TextBox({"BOX"}, std::nullopt, {}, 9);
      box.captionFor = kEntry.name;
      l.controls.push_back(box);
    }) << "BOX captions a field but is no label";
    QTest::newRow("two controls at one tab position") << With(SmallLayout(), [](FormLayout& l) {
      l.controls.push_back(form::TextBox({"TWIN"}, std::nullopt, {}, 2));
    }) << "TWIN shares its tab position";
    QTest::newRow("a place between pixels") << With(SmallLayout(), [](FormLayout& l) {
      l.controls.push_back(form::TextBox({"ODD"}, std::nullopt, {100, 0, 150, 300}, 9));
    }) << "ODD is not placed on whole pixels";
    QTest::newRow("a client size between pixels") << With(SmallLayout(), [](FormLayout& l) { l.clientWidth = 3001; })
                                                  << "the client size is not a whole number of pixels";
    QTest::newRow("handler for an unknown button") << With(SmallLayout(), [](FormLayout& l) {
      l.clickHandlers.push_back({{"STOP"}, [](form::FormSurface&) {}});
    }) << "handler for unknown button STOP";
    QTest::newRow("button without a handler") << With(SmallLayout(), [](FormLayout& l) { l.clickHandlers.clear(); })
                                              << "a command button has no click handler";
    QTest::newRow("button bound twice") << With(SmallLayout(), [](FormLayout& l) {
      l.clickHandlers.push_back(l.clickHandlers.front());
    }) << "button GO bound twice or to nothing";
    QTest::newRow("unknown cancel button")
        << With(SmallLayout(), [](FormLayout& l) { l.cancelButton = ButtonName{"STOP"}; })
        << "unknown cancel button STOP";
  }
  void refusesLayoutsThatDoNotFitTogether() {
    QFETCH(FormLayout, layout);
    QFETCH(QString, reason);
    try {
      form::QtForm window(std::move(layout));
      QFAIL("the layout was taken");
    } catch (const form::InvalidLayout& refusal) {
      QCOMPARE(QString::fromUtf8(refusal.what()), reason);
    }
  }

  // Places in twips become logical pixels, fifteen to one.
  void placesControlsInPixels() {
    form::QtForm window(SmallLayout());
    QCOMPARE(window.size(), QSize(200, 200));
    QCOMPARE(window.findChild<QWidget*>(QStringLiteral("ENTRY"))->geometry(), QRect(73, 24, 80, 19));
    QCOMPARE(window.findChild<QWidget*>(QStringLiteral("Bare"))->geometry(), QRect(8, 86, 180, 66));
  }

  // The windows' tests check how controls lie with LayoutProblems; it sees both faults.
  void layoutProblemsSeesOverlapsAndStrays() {
    QCOMPARE(form::testing::LayoutProblems(&*std::make_unique<form::QtForm>(SmallLayout())), QStringList{});
    FormLayout layout = SmallLayout();
    layout.controls.push_back(form::TextBox({"ASTRAY"}, kBare, {2400, 360, 600, 285}, 9));
    layout.controls.push_back(form::TextBox({"ATOP"}, kBare, {1200, 450, 600, 285}, 10));
    form::QtForm window(std::move(layout));
    QCOMPARE(form::testing::LayoutProblems(&window),
             (QStringList{"ASTRAY reaches outside Bare", "ANSWER overlaps ATOP"}));
  }

  // A click that overflows shows the program's own notice, and the window stays.
  void anOverflowEndsTheClickWithTheNotice() {
    FormLayout layout = SmallLayout();
    layout.clickHandlers = {{kGo, [](form::FormSurface&) { throw numeric::NumericOverflow{}; }}};
    form::QtForm window(std::move(layout));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const auto seen = form::testing::CloseNextMessageBoxWithEnter();
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("GO")), Qt::LeftButton);
    QVERIFY(seen->seen);
    QCOMPARE(seen->title, QStringLiteral("OVERFLOW"));
    QCOMPARE(seen->text, QStringLiteral("TOO BIG"));
    QVERIFY(window.isVisible());
  }
};

QTEST_MAIN(QtFormTest)
#include "qt_form_test.moc"
