// The system clipboard: whole texts in and out, appends kept until published.
#include "platform/clipboard.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>

namespace quorvel {
namespace {

// Runs SystemClipboard against the application's real clipboard, reading it back through Qt to
// compare it with the text the object keeps.
TEST(SystemClipboard, SetAndEmpty) {
  SystemClipboard clipboard;
  // Starts with a two-byte UTF-8 character and has CRLF breaks, so encoding and line ends must
  // both survive.
  const std::string text = "\xC2\xB7  CSV files:\r\n\r\nlast line";
  ASSERT_TRUE(clipboard.SetText(text));
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), text);
  EXPECT_EQ(clipboard.KeptText(), text);
  ASSERT_TRUE(clipboard.Empty());
  EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
  EXPECT_EQ(clipboard.KeptText(), "");
}

TEST(SystemClipboard, AppendsReachTheClipboardWhenPublished) {
  SystemClipboard clipboard;
  ASSERT_TRUE(clipboard.Empty());
  clipboard.AppendText("Runs per day:\r\n");
  clipboard.AppendText("Mo: 30\r\n\f");
  // Appending changes the kept text only.
  EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
  ASSERT_TRUE(clipboard.Publish());
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Runs per day:\r\nMo: 30\r\n\f");
  clipboard.AppendText("Su: 5\r\n");
  // Publishing does not clear the kept text, so the second one hands over the earlier lines again
  // with the new one.
  ASSERT_TRUE(clipboard.Publish());
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
            "Runs per day:\r\nMo: 30\r\n\fSu: 5\r\n");
}

}  // namespace
}  // namespace quorvel
