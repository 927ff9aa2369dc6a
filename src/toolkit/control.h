// The base of our small control layer: a named control with the properties the
// program's logic reads and writes (Tag, Hint, caption, colours, bounds...).
// A control knows nothing about the screen; an attached peer mirrors it there
// and reports the user's actions back through the user* entry points.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace toolkit {

class Form;

// Colours are kept as red, green, blue.
struct Colour {
  std::uint8_t r = 0, g = 0, b = 0;
  static constexpr Colour rgb(int r, int g, int b) {
    return Colour{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
  }
  // A toolkit colour literal such as $80FF80 is written blue, green, red.
  static constexpr Colour fromBgr(std::uint32_t bgr) {
    return rgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
  }
  friend bool operator==(Colour, Colour) = default;
};

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

enum class Kind {
  Label, Button, PictureButton, Edit, ComboBox, TrackBar, StatusPane, GroupBox,
  Panel, RadioButton, LevelMeter, ProgressBar, ValueList, Image, PageControl, Memo
};

enum class Property {
  Caption, Hint, Tag, Enabled, Visible, Colour, Font, Bounds, Cursor, Text, Items,
  ItemIndex, Range, Position, Lines, Checked, ActivePage, Picture, Focus, Border, ToolTip
};

enum class Cursor { Default, NotAllowed, Hand, SizeAll, Cross };

enum class MouseButton { Left, Right, Middle };

// What the form hears of a person's actions: each user* entry point begins and
// ends one action (nested ones included), and a control a person holds (a track
// bar's handle pressed with the mouse) is held until it is let go.
enum class UserAction { Begins, Ends, Held, LetGo };

class Control;

// Tells the control's form that a person's action begins, and that it ends when
// the scope closes.
class [[nodiscard]] UserActionScope {
 public:
  explicit UserActionScope(Control& control);
  ~UserActionScope();
  UserActionScope(const UserActionScope&) = delete;
  UserActionScope& operator=(const UserActionScope&) = delete;

 private:
  Control& control_;
};

class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual void propertyChanged(Property property) = 0;
};

class Control {
 public:
  using Handler = std::function<void(Control& sender)>;

  Control(Form& owner, std::string name, Kind kind);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& name() const { return name_; }
  Kind kind() const { return kind_; }
  Form& owner() const { return owner_; }

  int tag() const { return tag_; }
  void setTag(int tag);
  const std::string& hint() const { return hint_; }
  void setHint(std::string hint);
  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);
  // Shown when the mouse rests on the control; never swapped with the language.
  const std::string& toolTip() const { return toolTip_; }
  void setToolTip(std::string text);

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool visible() const { return visible_; }
  void setVisible(bool visible);

  Colour colour() const { return colour_; }
  void setColour(Colour colour);
  Colour fontColour() const { return fontColour_; }
  bool bold() const { return bold_; }
  int fontSize() const { return fontSize_; }
  void setFont(Colour colour, bool bold);
  void setFontSize(int pixels);
  Colour borderColour() const { return borderColour_; }
  void setBorderColour(Colour colour);

  const Rect& bounds() const { return bounds_; }
  void setBounds(Rect bounds);
  Control* parent() const { return parent_; }
  void setParent(Control* parent);
  Cursor cursor() const { return cursor_; }
  void setCursor(Cursor cursor);

  void setFocus();
  bool focused() const;

  // Clicks, from a person through the peer or from a test.
  Handler OnClick;
  virtual void userClick();

  // Mouse handlers receive positions in the control's own coordinates.
  std::function<void(Control&, MouseButton, int x, int y)> OnMouseDown, OnMouseMove, OnMouseUp;
  void userMouseDown(MouseButton button, int x, int y);
  void userMouseMove(MouseButton button, int x, int y);
  void userMouseUp(MouseButton button, int x, int y);

  void attachPeer(ControlPeer* peer) { peer_ = peer; }
  ControlPeer* peer() const { return peer_; }

 protected:
  void changed(Property property);

 private:
  Form& owner_;
  std::string name_;
  Kind kind_;
  int tag_ = 0;
  std::string hint_;
  std::string caption_;
  std::string toolTip_;
  bool enabled_ = true;
  bool visible_ = true;
  Colour colour_ = Colour::rgb(215, 215, 215);
  Colour fontColour_ = Colour::rgb(0, 0, 0);
  Colour borderColour_ = Colour::rgb(128, 128, 128);
  bool bold_ = false;
  int fontSize_ = 12;
  Rect bounds_;
  Control* parent_ = nullptr;
  Cursor cursor_ = Cursor::Default;
  ControlPeer* peer_ = nullptr;
};

}  // namespace toolkit
