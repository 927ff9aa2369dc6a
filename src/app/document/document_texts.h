// The texts of the open file, undo and compare, in both languages.
#pragma once

#include <string>
#include <string_view>

#include "presets/preset_messages.h"

namespace app::document_texts {

using presets::BilingualText;

// Each pair holds the Chinese text first and the English text second.
inline constexpr BilingualText OpenButton{"打开", "Open"};
inline constexpr BilingualText SaveButton{"保存", "Save"};
inline constexpr BilingualText SaveAsButton{"另存为", "Save As"};
inline constexpr BilingualText UndoButton{"撤销", "Undo"};
inline constexpr BilingualText RedoButton{"重做", "Redo"};
inline constexpr BilingualText CompareButton{"与文件比较…", "Compare with file…"};

inline constexpr BilingualText OpenCaption{"打开预设文件", "Open preset file"};
inline constexpr BilingualText SaveAsCaption{"预设文件另存为", "Save preset file as"};
inline constexpr BilingualText CompareCaption{"与文件比较", "Compare with file"};
inline constexpr BilingualText FileFilter{"预设文件 (*.Nddt)", "Preset files (*.Nddt)"};
inline constexpr BilingualText SystemConfirm{"*系统提示*", "*System Confirm*"};

// Both texts follow a file name, so the English ones begin with a space and the Chinese ones, with
// full-width brackets or punctuation, need none.
inline constexpr BilingualText Unsaved{"（未保存）", " (unsaved)"};
inline constexpr BilingualText UnsavedQuestion{"有未保存的修改. 保存吗?", " has unsaved changes. Save them?"};
// The %s is where the open file's name goes, the one place Fill replaces; Yes means upload the
// file, No means keep the processor's settings.
inline constexpr BilingualText UploadQuestion{
    "已连接设备. 将打开的文件 %s 上传到设备吗?\n是: 上传文件. 否: 保留设备的设置 (文件仍打开, 可以保存).",
    "A processor is connected. Upload the open file %s to it?\nYes: upload the file. No: keep the processor's "
    "settings (the file stays open for saving)."};
inline constexpr BilingualText Busy{"设备忙, 请稍候再试.", "The processor is busy, please try again shortly."};
inline constexpr BilingualText UndoRefused{"无法撤销或重做: 该设置已锁定, 或需要您没有的权限.",
                                           "Cannot undo or redo: the setting is locked or needs a role you do not have."};
inline constexpr BilingualText NothingDiffers{"没有不同的参数.", "No parameter differs."};

inline constexpr BilingualText ComparePage{"页面", "Page"};
inline constexpr BilingualText CompareName{"参数", "Parameter"};
inline constexpr BilingualText CompareDevice{"设备", "Processor"};
inline constexpr BilingualText CompareDocument{"当前文档", "Open document"};
inline constexpr BilingualText CompareFile{"文件", "File"};
// The placeholders come in opposite orders (Chinese: %s then %d; English: %d then %s), so whatever
// fills them must find each one rather than go by position; Fill handles only the %s.
inline constexpr BilingualText CompareNote{"与文件 %s 不同的参数: %d 项. 勾选的行将被采用 (一步, 可撤销).",
                                           "%d parameters differ from %s. The ticked rows are taken as one step (undoable)."};
inline constexpr BilingualText TakeButton{"采用勾选的值", "Take ticked values"};
inline constexpr BilingualText CloseButton{"关闭", "Close"};

// "%s" replaced by the text (the first one only).
inline std::string Fill(std::string_view pattern, std::string_view text) {
  std::string out(pattern);
  // Example: Fill("Upload %s?", "a.Nddt") gives "Upload a.Nddt?"; a pattern without %s comes back
  // unchanged, and a %s inside the inserted text is never scanned again.
  if (const auto at = out.find("%s"); at != std::string::npos) out.replace(at, 2, text);
  return out;
}

}  // namespace app::document_texts
