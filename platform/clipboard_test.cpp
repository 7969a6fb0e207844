// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The system clipboard: whole texts in and out.
#include "platform/clipboard.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>

namespace quorvel {
namespace {

TEST(SystemClipboard, SetAndEmpty) {
  SystemClipboard clipboard;
  const std::string text = "\xC2\xB7  CSV files:\r\n\r\nlast line";
  ASSERT_TRUE(clipboard.SetText(text));
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), text);
  ASSERT_TRUE(clipboard.Empty());
  EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
}

}  // namespace
}  // namespace quorvel
