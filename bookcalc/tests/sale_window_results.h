// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the real sale window shows in its result labels and holds in its entries.

#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include "sale_results.h"
#include "window_test_support.h"

namespace bookcalc::testing {

inline QStringList ShownResults(const QWidget* window) {
  QStringList shown;
  for (const char* name : kResultLabelNames) shown << form::testing::FindControl<QLabel>(window, name)->text();
  return shown;
}

inline QStringList Entries(const QWidget* window) {
  QStringList entries;
  for (const char* name : {"QUANTITY", "PRICE", "DISCOUNT"}) {
    entries << form::testing::FindControl<QLineEdit>(window, name)->text();
  }
  return entries;
}

}  // namespace bookcalc::testing
