// The main window's fixed design: title strip, window buttons, the strip with
// the page-button places and the connection caption, the page control and the
// EQ graph frame. Positions are the window's own; pages are laid out elsewhere.
#include <string>

#include "app/main_form.h"
#include "eq/graph_geometry.h"
#include "toolkit/version.h"

namespace app {

using toolkit::Colour;
using toolkit::Rect;

namespace {

struct PageButtonPlace {
  const char* name;
  int pageIndex;
  const char* chinese;
  const char* english;
};

// Left to right in the strip: System first, Surround before Sub, Factory last and hidden.
constexpr PageButtonPlace PageButtonPlaces[] = {
    {"FormTabBtn8", 7, "机器设置", "System"}, {"FormTabBtn1", 0, "音乐", "Music"},
    {"FormTabBtn2", 1, "麦克风", "Mic"},     {"FormTabBtn3", 2, "效果", "Effect"},
    {"FormTabBtn4", 3, "前置", "Front"},     {"FormTabBtn5", 4, "中置", "Center"},
    {"FormTabBtn7", 6, "后置", "Surround"},  {"FormTabBtn6", 5, "超低音", "Sub"},
    {"FormTabBtn9", 8, "工厂", "Factory"},
};

constexpr const char* MarkerNames[MainForm::MarkerCount] = {
    "EP1", "EP2", "EP3", "EP4", "EP5", "EP6", "EP7", "EP8", "EP9",
    "EP10", "EP11", "EP12", "EP13", "EP14", "EP15", "HPF", "LPF"};

}  // namespace

void MainForm::BuildChrome() {
  // Wider than the classic 255 px: the caption needs about 300 px in the fonts Linux has.
  auto& title = add<toolkit::Label>("Label77", nullptr, Rect{14, 6, 330, 18});
  const std::string caption = toolkit::ProgramTitle;
  title.setCaption(caption);
  title.setHint(caption);
  title.setFontSize(16);

  auto& minimise = add<toolkit::PictureButton>("RzBmpButton2", nullptr, Rect{901, 4, 30, 23});
  minimise.setGlyph(toolkit::PictureButton::Glyph::Minimise);
  minimise.OnClick = [this](toolkit::Control&) { if (services.minimise) services.minimise(); };
  auto& middle = add<toolkit::PictureButton>("RzBmpButton1", nullptr, Rect{930, 4, 30, 23});
  middle.setGlyph(toolkit::PictureButton::Glyph::Maximise);
  middle.setCursor(toolkit::Cursor::NotAllowed);
  auto& close = add<toolkit::PictureButton>("RzBmpButton3", nullptr, Rect{959, 4, 50, 23});
  close.setGlyph(toolkit::PictureButton::Glyph::Close);
  close.OnClick = [this](toolkit::Control&) { if (services.close) services.close(); };

  auto& strip = add<toolkit::Panel>("TopTileGrop", nullptr, Rect{0, 29, 1015, 39});
  strip.setColour(Colour::rgb(60, 64, 72));
  strip.setMovesWindow(true);
  // The hidden template whose pictures the page buttons borrow.
  add<toolkit::PictureButton>("ExampleBtn", &strip, Rect{0, 0, 0, 0}).setVisible(false);
  constexpr int ButtonWidth = 84, ButtonGap = 4, FirstX = 8;
  int x = FirstX;
  for (const auto& place : PageButtonPlaces) {
    auto& button = add<toolkit::PictureButton>(place.name, &strip, Rect{x, 3, ButtonWidth, 33});
    button.setTag(place.pageIndex);
    pageButtons_[place.pageIndex] = &button;
    button.setOpensPage(true);
    button.setCaption(place.chinese);
    button.setHint(place.english);
    button.setFont(Colour::rgb(51, 44, 43), false);
    if (place.pageIndex == 8) button.setVisible(false);
    else x += ButtonWidth + ButtonGap;
  }
  auto& linkLabel = add<toolkit::Label>("LinkLabel", &strip, Rect{716, 3, 190, 18});
  linkLabel.setCaption("设备未连接");
  linkLabel.setHint("Device not connected");
  linkLabel.setFont(Colour::fromBgr(0x8000FF), true);
  // Under the status, while Online: which connection (USB, the serial port).
  auto& where = add<toolkit::Label>("LinkWhereLabel", &strip, Rect{716, 21, 190, 15});
  where.setFont(Colour::rgb(200, 204, 212), false);
  where.setFontSize(11);
  auto& linkButton = add<toolkit::Button>("LinkBtn", &strip, Rect{912, 5, 90, 29});
  linkButton.setCaption("联机");
  linkButton.setHint("Link");
  linkButton.OnClick = [this](toolkit::Control&) { LinkBtnClick(); };

  auto& back = add<toolkit::Panel>("Image2", nullptr, Rect{0, 69, 1015, 658});
  back.setColour(Background);
  back.setMovesWindow(true);
  auto& rounded = add<toolkit::Panel>("CurvyPanel16", nullptr, Rect{8, 76, 993, 642});
  rounded.setColour(Colour::rgb(232, 232, 232));
  rounded.setMovesWindow(true);
  pageControl_ = &add<toolkit::PageControl>("RzPageControl1", &rounded, Rect{4, 2, 985, 638});
  for (int i = 0; i < PageCount; ++i) {
    auto& sheet = add<toolkit::Panel>("TabSheet" + std::to_string(i + 1), pageControl_, Rect{0, 0, 985, 638});
    sheet.setColour(Colour::rgb(232, 232, 232));
    pageControl_->addPage(sheet);
    pages_[i] = &sheet;
  }
  BuildEqFrame(rounded);

  add<toolkit::Edit>("Example").setVisible(false);
}

void MainForm::BuildEqFrame(toolkit::Control& parent) {
  const Rect origin = parent.bounds();
  auto& frame = add<toolkit::Panel>("AdvPanel1", &parent, Rect{156 - origin.x, 90 - origin.y, 829, 239});
  frame.setColour(Colour::rgb(21, 21, 21));
  auto& graphPanel = add<toolkit::Panel>("AdvPanel2", &frame, Rect{40, 13, eq::GraphWidth, eq::GraphHeight});
  add<toolkit::Image>("Image1", &graphPanel, Rect{0, 0, eq::GraphWidth, eq::GraphHeight});
  // The template and owner of the axis labels the graph creates.
  add<toolkit::Label>("Label3", &frame, Rect{0, 0, 0, 0}).setVisible(false);
  auto& pass = add<toolkit::Label>("EQPassLabel", &graphPanel, Rect{300, 80, 174, 24});
  pass.setVisible(false);
  pass.setAlignment(toolkit::Alignment::Centre);
  auto& summary = add<toolkit::Label>("EQlabel", &graphPanel, Rect{0, 0, 90, 48});
  summary.setVisible(false);
  summary.setAlignment(toolkit::Alignment::Centre);
  summary.setStaysOnTop(true);  // readable over every marker
  for (int i = 0; i < MarkerCount; ++i) {
    auto& marker = add<toolkit::Panel>(MarkerNames[i], &graphPanel, Rect{0, 0, 13, 13});
    marker.setTag(i);
    marker.setVisible(false);
    markers_[i] = &marker;
  }
}

}  // namespace app
