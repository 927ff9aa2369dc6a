// The control kinds the main window, the link window and the progress dialog use.
// Each keeps the semantics of the retained toolkit the program was designed for:
// a combo box raises its change event only for a user's choice, a track bar on
// every real change of position (a program-made one too), buttons show state only
// by colour.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/control.h"

namespace toolkit {

class Canvas;

// Where a label's caption sits across its width.
enum class Alignment { Left, Centre, Right };

class Label : public Control {
 public:
  Label(Form& owner, std::string name) : Control(owner, std::move(name), Kind::Label) {}
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment alignment);
  // Drawn over its siblings each time it moves or shows (the EQ band summary
  // over the markers).
  bool staysOnTop() const { return staysOnTop_; }
  void setStaysOnTop(bool onTop) { staysOnTop_ = onTop; }

 private:
  Alignment alignment_ = Alignment::Left;
  bool staysOnTop_ = false;
};

class Button : public Control {
 public:
  Button(Form& owner, std::string name) : Control(owner, std::move(name), Kind::Button) {}
};

// A button drawn from pictures; `pressedLook` chooses the pressed picture as its
// normal one (the highlighted page button).
class PictureButton : public Control {
 public:
  // The title bar's window buttons draw a glyph, flat, in place of pictures.
  enum class Glyph { None, Minimise, Maximise, Close };

  PictureButton(Form& owner, std::string name) : Control(owner, std::move(name), Kind::PictureButton) {}
  bool pressedLook() const { return pressedLook_; }
  void setPressedLook(bool pressed);
  Glyph glyph() const { return glyph_; }
  void setGlyph(Glyph glyph);
  // A button of the page strip; its tag is the page it opens.
  bool opensPage() const { return opensPage_; }
  void setOpensPage(bool opensPage) { opensPage_ = opensPage; }

 private:
  bool pressedLook_ = false;
  Glyph glyph_ = Glyph::None;
  bool opensPage_ = false;
};

class Edit : public Control {
 public:
  Edit(Form& owner, std::string name) : Control(owner, std::move(name), Kind::Edit) {
    setColour(Colour::rgb(255, 255, 255));
  }
  const std::string& text() const { return text_; }
  // A program-made change: raises no event.
  void setText(std::string text);
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly);
  // Masked edits show every character as this one; 0 shows the text.
  char passwordChar() const { return passwordChar_; }
  void setPasswordChar(char c) { passwordChar_ = c; changed(Property::Text); }
  int maxLength() const { return maxLength_; }
  void setMaxLength(int n) { maxLength_ = n; }

  std::function<void(Edit&)> OnChange;
  // The key filter: a handler sets key to 0 to swallow the key.
  std::function<void(Edit&, char& key)> OnKeyPress;
  // Non-character keys (arrows, Enter as a key code); the handler may clear the key.
  std::function<void(Edit&, int& key)> OnKeyDown;
  std::function<void(Edit&, int delta)> OnMouseWheel;
  std::function<void(Edit&)> OnEnter, OnExit;

  // A person replaced the whole text (as a paste or a test would).
  void userType(std::string text);
  // A person pressed a character key; it passes the key filter, then edits the text.
  void userKeyPress(char key);
  // Runs only the key filter, for a peer whose own widget edits the text; false
  // when the filter swallowed the key.
  bool acceptsKey(char& key) {
    if (OnKeyPress) OnKeyPress(*this, key);
    return key != 0;
  }
  void userKeyDown(int key);
  void userWheel(int delta);

  enum KeyCode { KeyUp = 38, KeyDown = 40, KeyReturn = 13 };

 private:
  std::string text_;
  bool readOnly_ = false;
  char passwordChar_ = 0;
  int maxLength_ = 0;
};

class ComboBox : public Control {
 public:
  ComboBox(Form& owner, std::string name) : Control(owner, std::move(name), Kind::ComboBox) {
    setColour(Colour::rgb(255, 255, 255));
  }
  const std::vector<std::string>& items() const { return items_; }
  void setItems(std::vector<std::string> items);
  int itemIndex() const { return itemIndex_; }
  // A program-made selection: raises no event. Out-of-range selects nothing (-1).
  void setItemIndex(int index);
  std::string text() const;

  std::function<void(ComboBox&)> OnChange;
  void userSelect(int index);

 private:
  std::vector<std::string> items_;
  int itemIndex_ = -1;
};

class TrackBar : public Control {
 public:
  TrackBar(Form& owner, std::string name) : Control(owner, std::move(name), Kind::TrackBar) {}
  int min() const { return min_; }
  int max() const { return max_; }
  void setRange(int min, int max);
  int position() const { return position_; }
  // Clamped to the range; raises OnChange when the position really changes.
  void setPosition(int position);

  std::function<void(TrackBar&)> OnChange;
  void userSetPosition(int position);
  // A person pressed the handle (the moves until the release are one gesture)
  // and let it go.
  void userHold();
  void userLetGo();

 private:
  int min_ = 0, max_ = 10, position_ = 0;
};

class StatusPane : public Control {
 public:
  StatusPane(Form& owner, std::string name) : Control(owner, std::move(name), Kind::StatusPane) {}
};

// A titled group box; its caption takes part in the language swap.
class GroupBox : public Control {
 public:
  GroupBox(Form& owner, std::string name) : Control(owner, std::move(name), Kind::GroupBox) {}
};

// A plain container (panels, pages, strips); never swaps language.
class Panel : public Control {
 public:
  Panel(Form& owner, std::string name) : Control(owner, std::move(name), Kind::Panel) {}
  // Part of the window's background: a left press on the bare panel moves the window.
  bool movesWindow() const { return movesWindow_; }
  void setMovesWindow(bool moves) { movesWindow_ = moves; }

 private:
  bool movesWindow_ = false;
};

class RadioButton : public Control {
 public:
  RadioButton(Form& owner, std::string name) : Control(owner, std::move(name), Kind::RadioButton) {}
  bool checked() const { return checked_; }
  void setChecked(bool checked);
  // Checks the button, then runs OnClick; a handler that refuses the click
  // restores checkedBeforeClick().
  void userClick() override;
  bool checkedBeforeClick() const { return checkedBeforeClick_; }

 private:
  bool checked_ = false;
  bool checkedBeforeClick_ = false;
};

// A level meter with a peak mark and a clip mark. Who feeds it decides how
// long a peak is held; the clip mark stays until a person clicks the meter.
class LevelMeter : public Control {
 public:
  LevelMeter(Form& owner, std::string name) : Control(owner, std::move(name), Kind::LevelMeter) {}
  int value() const { return value_; }
  int maxValue() const { return max_; }
  void setMaxValue(int max) { max_ = max; changed(Property::Range); }
  void setValue(int value);
  // The highest recent level, drawn as a mark; -1 draws none.
  int peak() const { return peak_; }
  void setPeak(int peak);
  // Lit once a level reached the top of the scale.
  bool clipped() const { return clipped_; }
  void setClipped(bool clipped);
  // A click puts the clip mark out.
  void userClick() override;

 private:
  int value_ = 0, max_ = 100;
  int peak_ = -1;
  bool clipped_ = false;
};

class ProgressBar : public Control {
 public:
  ProgressBar(Form& owner, std::string name) : Control(owner, std::move(name), Kind::ProgressBar) {}
  int min() const { return min_; }
  int max() const { return max_; }
  int position() const { return position_; }
  void setRange(int min, int max);
  void setPosition(int position);

 private:
  int min_ = 0, max_ = 100, position_ = 0;
};

// A two-column grid of key and value rows.
class ValueList : public Control {
 public:
  using Row = std::pair<std::string, std::string>;
  ValueList(Form& owner, std::string name) : Control(owner, std::move(name), Kind::ValueList) {}
  const std::vector<Row>& rows() const { return rows_; }
  void setRows(std::vector<Row> rows);
  int selectedRow() const { return selected_; }
  void setSelectedRow(int row);

  std::function<void(ValueList&)> OnSelect;
  void userSelectRow(int row);

 private:
  std::vector<Row> rows_;
  int selected_ = -1;
};

// A picture that logic draws on through a canvas the platform (or a test) lends it.
class Image : public Control {
 public:
  Image(Form& owner, std::string name) : Control(owner, std::move(name), Kind::Image) {}
  Canvas* canvas() const { return canvas_; }
  void setCanvas(Canvas* canvas) { canvas_ = canvas; }
  // Tells the peer that the canvas holds a new picture.
  void invalidate() { changed(Property::Picture); }

 private:
  Canvas* canvas_ = nullptr;
};

// Pages are panels whose parent is the page control, in index order.
class PageControl : public Control {
 public:
  PageControl(Form& owner, std::string name) : Control(owner, std::move(name), Kind::PageControl) {}
  const std::vector<Panel*>& pages() const { return pages_; }
  void addPage(Panel& page);
  int activePage() const { return active_; }
  void setActivePage(int index);

 private:
  std::vector<Panel*> pages_;
  int active_ = 0;
};

// A read-only list of text lines with an optional cap: the oldest lines go first.
class Memo : public Control {
 public:
  Memo(Form& owner, std::string name) : Control(owner, std::move(name), Kind::Memo) {}
  const std::deque<std::string>& lines() const { return lines_; }
  // Every line ever added, also those the cap has dropped; a view catches up from it.
  std::uint64_t linesAdded() const { return added_; }
  std::uint64_t clears() const { return clears_; }
  std::size_t maxLines() const { return maxLines_; }
  void setMaxLines(std::size_t max) { maxLines_ = max; }
  void addLine(std::string line);
  void clear();

 private:
  std::deque<std::string> lines_;
  std::size_t maxLines_ = 0;
  std::uint64_t added_ = 0;
  std::uint64_t clears_ = 0;
};

}  // namespace toolkit
