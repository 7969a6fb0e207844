// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's accessibility interfaces: one factory, asked by Qt for every object before its
// own, answers for the program's windows and for the labels marked as headings or row lists.
#include "platform/accessibility.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QLabel>
#include <QVariant>
#include <optional>

namespace quorvel {
namespace {

constexpr const char* kRowColumns = "quorvelRowColumns";  // on a list's first column
constexpr const char* kRowColumn = "quorvelRowColumn";    // on its other columns
constexpr const char* kHeading = "quorvelHeading";

// One line of a row list: where it is drawn and what it says.
struct Row {
  int line;
  QString text;
};

std::vector<QLabel*> ColumnsOf(const QLabel& first) {
  std::vector<QLabel*> columns;
  for (QObject* o : first.property(kRowColumns).value<QList<QObject*>>())
    if (auto* label = qobject_cast<QLabel*>(o)) columns.push_back(label);
  return columns;
}

std::vector<Row> RowsOfColumns(const std::vector<QLabel*>& columns) {
  std::vector<QStringList> lines;
  qsizetype count = 0;
  for (const QLabel* column : columns) {
    lines.push_back(column->text().split(QLatin1Char('\n')));
    count = std::max(count, lines.back().size());
  }
  std::vector<Row> rows;
  for (qsizetype i = 0; i < count; ++i) {
    QString row;
    for (const QStringList& column : lines) {
      // A bullet before a statistic's name is drawn, not read.
      QString part = i < column.size() ? column[i].trimmed() : QString();
      if (part.startsWith(QChar(0x00B7))) part = part.mid(1).trimmed();
      if (part.isEmpty()) continue;
      // A name that ends in a colon already leads into its value.
      if (!row.isEmpty())
        row += row.endsWith(QLatin1Char(':')) ? QStringLiteral(" ") : QStringLiteral(", ");
      row += part;
    }
    if (!row.isEmpty()) rows.push_back({static_cast<int>(i), row});
  }
  return rows;
}

// An item of a row list: a plain object under the list's first column (so that Qt's cache of
// interfaces lets go of it with the label), reading its line from the list's columns.
constexpr const char* kRowIndex = "quorvelRowIndex";

class RowList : public QAccessibleWidget {
 public:
  explicit RowList(QLabel* first) : QAccessibleWidget(first, QAccessible::List) {}

  std::vector<Row> Rows() const {
    return isValid() ? RowsOfColumns(ColumnsOf(*Label())) : std::vector<Row>{};
  }

  int childCount() const override { return static_cast<int>(Rows().size()); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    const QList<QObject*> items = Items();
    QObject* item = index < items.size() ? items[index] : nullptr;
    for (auto n = items.size(); n <= index; ++n) {
      item = new QObject(Label());
      item->setProperty(kRowIndex, static_cast<int>(n));
    }
    return QAccessible::queryAccessibleInterface(item);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr || child->object() == nullptr || child->object()->parent() != Label())
      return -1;
    const QVariant index = child->object()->property(kRowIndex);
    return index.isValid() && index.toInt() < childCount() ? index.toInt() : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i)
      if (child(i)->rect().contains(x, y)) return child(i);
    return nullptr;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    return s;
  }

  // The screen rectangle of a line across all columns.
  QRect LineRect(int line) const {
    QRect all;
    for (const QLabel* column : ColumnsOf(*Label()))
      all = all.united(QRect(column->mapToGlobal(QPoint(0, 0)), column->size()));
    const int pitch = widget()->fontMetrics().lineSpacing();
    return {all.left(), all.top() + line * pitch, all.width(), pitch};
  }

 private:
  QLabel* Label() const { return static_cast<QLabel*>(widget()); }
  QList<QObject*> Items() const {
    QList<QObject*> items;
    for (QObject* o : Label()->children())
      if (o->property(kRowIndex).isValid()) items << o;
    return items;
  }
};

class RowItem : public QAccessibleObject {
 public:
  explicit RowItem(QObject* item) : QAccessibleObject(item) {}
  QWindow* window() const override { return List() ? List()->window() : nullptr; }
  QAccessibleInterface* parent() const override { return List(); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    const auto row = ThisRow();
    return t == QAccessible::Name && row ? row->text : QString();
  }
  QRect rect() const override {
    const auto row = ThisRow();
    return row && List() ? List()->LineRect(row->line) : QRect();
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    s.invisible = !ThisRow().has_value();
    return s;
  }

 private:
  RowList* List() const {
    return object() && object()->parent()
               ? dynamic_cast<RowList*>(QAccessible::queryAccessibleInterface(object()->parent()))
               : nullptr;
  }
  std::optional<Row> ThisRow() const {
    if (!List()) return std::nullopt;
    const std::vector<Row> rows = List()->Rows();
    const int index = object()->property(kRowIndex).toInt();
    if (index < 0 || index >= static_cast<int>(rows.size())) return std::nullopt;
    return rows[static_cast<std::size_t>(index)];
  }
};

// A heading label, named without the blanks that draw its rule.
class Heading : public QAccessibleWidget {
 public:
  explicit Heading(QLabel* label) : QAccessibleWidget(label, QAccessible::Heading) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return widget()->accessibleName();
    return QAccessibleWidget::text(t);
  }
};

// A window of the program: a frame whose children are its controls, less the columns that a
// row list reads in their place.
class Frame : public QAccessibleWidget {
 public:
  explicit Frame(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
  int childCount() const override { return static_cast<int>(Children().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> children = Children();
    return index >= 0 && index < children.size()
               ? QAccessible::queryAccessibleInterface(children[index])
               : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr || !child->object() || !child->object()->isWidgetType()) return -1;
    return static_cast<int>(Children().indexOf(static_cast<QWidget*>(child->object())));
  }

 private:
  QList<QWidget*> Children() const {
    QList<QWidget*> children;
    for (QObject* o : widget()->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w != nullptr && !w->isWindow() && !w->property(kRowColumn).toBool()) children << w;
    }
    return children;
  }
};

QAccessibleInterface* Factory(const QString& key, QObject* object) {
  if (object == nullptr || key != QLatin1String(object->metaObject()->className())) return nullptr;
  if (object->property(kRowIndex).isValid() && object->parent() != nullptr &&
      object->parent()->property(kRowColumns).isValid())
    return new RowItem(object);
  if (!object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (label->property(kRowColumns).isValid()) return new RowList(label);
    if (label->property(kHeading).toBool()) return new Heading(label);
    return nullptr;
  }
  if (widget->isWindow() && qobject_cast<QDialog*>(widget) == nullptr &&
      key.startsWith(QLatin1String("quorvel::")))
    return new Frame(widget);
  return nullptr;
}

// Qt keeps the first interface it made for an object (a label given a caption as it is created
// makes one while readers are listening): let go of it, so that the next one comes from here.
void ForgetInterface(QObject& object) {
  if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&object))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace

void InstallAccessibleInterfaces() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

void ReadAsHeading(QLabel& label, const QString& name) {
  InstallAccessibleInterfaces();
  label.setProperty(kHeading, true);
  label.setAccessibleName(name);
  ForgetInterface(label);
}

void ReadAsRows(const std::vector<QLabel*>& columns, const QString& name) {
  InstallAccessibleInterfaces();
  QList<QObject*> list;
  for (QLabel* column : columns) list << column;
  columns.front()->setProperty(kRowColumns, QVariant::fromValue(list));
  for (QLabel* column : columns) {
    column->setAccessibleName(name);
    if (column != columns.front()) column->setProperty(kRowColumn, true);
    ForgetInterface(*column);
  }
}

QStringList RowsOf(const QLabel& first) {
  QStringList rows;
  for (const Row& row : RowsOfColumns(ColumnsOf(first))) rows << row.text;
  return rows;
}

QString SpokenCaption(const char* caption) {
  QString text = QString::fromUtf8(caption).remove(QLatin1Char('&'));
  if (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text;
}

QString SpokenDayName(int weekday, const QString& shown) {
  static const char* const kShort[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
  static const char* const kFull[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                      "Friday", "Saturday", "Sunday"};
  if (weekday < 1 || weekday > 7 || shown != QLatin1String(kShort[weekday - 1])) return shown;
  return QLatin1String(kFull[weekday - 1]);
}

void AnnounceRows(QLabel& first, const QString& summary) {
  // Qt tells readers of the new description itself.
  if (first.accessibleDescription() != summary) first.setAccessibleDescription(summary);
}

}  // namespace quorvel
