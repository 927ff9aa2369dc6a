// A list of rows with a tick box each and a button that takes the ticked rows:
// the compare list. Every row starts ticked; the person unticks what to keep.
#pragma once

#include <QDialog>
#include <cstddef>
#include <vector>

#include "toolkit/dialogs.h"

class QTableWidget;

namespace platform {

class RowChoiceDialog : public QDialog {
 public:
  RowChoiceDialog(const toolkit::RowChoice& choice, QWidget* parent = nullptr);
  std::vector<std::size_t> chosenRows() const;
  QTableWidget& table() { return *table_; }

 private:
  QTableWidget* table_ = nullptr;
};

}  // namespace platform
