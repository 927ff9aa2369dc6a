// Message boxes on screen.
#pragma once

#include "toolkit/dialogs.h"

class QWidget;

namespace zq {

class QtDialogs : public zt::Dialogs {
 public:
  void setParentWindow(QWidget* parent) { parent_ = parent; }
  zt::DialogAnswer show(const std::string& caption, const std::string& text, zt::DialogButtons buttons) override;

 private:
  QWidget* parent_ = nullptr;
};

}  // namespace zq
