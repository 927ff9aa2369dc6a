/*
 * Builds a table dialog from a RowChoice: an optional note above, one table row per entry under
 * the column titles, a tick box in the first cell of each row, and take and close buttons that
 * accept or reject the dialog. After exec(), chosenRows() reads the tick states back as row
 * indices.
 */
#include "platform/row_choice_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace platform {

namespace {
// The explicit length keeps the whole UTF-8 text, even past an embedded NUL.
QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

RowChoiceDialog::RowChoiceDialog(const toolkit::RowChoice& choice, QWidget* parent) : QDialog(parent) {
  setWindowTitle(Q(choice.caption));
  auto* layout = new QVBoxLayout(this);
  if (!choice.note.empty()) layout->addWidget(new QLabel(Q(choice.note), this));
  table_ = new QTableWidget(static_cast<int>(choice.rows.size()), static_cast<int>(choice.columns.size()), this);
  table_->setObjectName("RowChoiceTable");
  QStringList titles;
  for (const auto& column : choice.columns) titles << Q(column);
  table_->setHorizontalHeaderLabels(titles);
  table_->verticalHeader()->setVisible(false);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (int r = 0; r < table_->rowCount(); ++r) {
    const auto& texts = choice.rows[static_cast<std::size_t>(r)];
    // A row with fewer texts than columns leaves its last cells empty, and texts beyond the column
    // count are dropped; a row with no texts gets no tick box.
    for (int c = 0; c < table_->columnCount() && c < static_cast<int>(texts.size()); ++c) {
      auto* item = new QTableWidgetItem(Q(texts[static_cast<std::size_t>(c)]));
      // Only the first column carries the tick box that chosenRows() reads.
      if (c == 0) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
      }
      table_->setItem(r, c, item);
    }
  }
  table_->resizeColumnsToContents();
  table_->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(table_);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* take = buttons->addButton(Q(choice.takeButton), QDialogButtonBox::AcceptRole);
  take->setObjectName("TakeRowsButton");
  buttons->addButton(Q(choice.closeButton), QDialogButtonBox::RejectRole);
  // The take button's AcceptRole makes exec() return Accepted; the close button returns Rejected.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(760, 460);
}

// Indices come out in ascending order: with three rows and the second unticked, the result is {0,
// 2}.
std::vector<std::size_t> RowChoiceDialog::chosenRows() const {
  std::vector<std::size_t> rows;
  for (int r = 0; r < table_->rowCount(); ++r)
    if (const QTableWidgetItem* item = table_->item(r, 0); item && item->checkState() == Qt::Checked)
      rows.push_back(static_cast<std::size_t>(r));
  return rows;
}

}  // namespace platform
