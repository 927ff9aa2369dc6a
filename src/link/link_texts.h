// The link's messages and captions in both languages.
#pragma once

#include "link/link_host.h"

namespace device_link::texts {

inline const Bilingual OnlineCaption{"设备已连接", "OnLine"};
inline const Bilingual OfflineCaption{"设备未连接", "OffLine"};
// No processor answered while a file is edited without one.
inline const Bilingual NoProcessorCaption{"未找到处理器", "No processor"};
inline const Bilingual LoadWaiting{"调用等待中...", "Load Waiting..."};
inline const Bilingual SaveWaiting{"保存等待中...", "Save Waiting..."};
inline const Bilingual AckError{"错误应答!", "Ack Error!"};
inline const Bilingual PasswordChanged{"更改成功!", "Successful change!"};
// A mode save or load whose acknowledge never came: the link was lost first.
inline const Bilingual SaveNotConfirmed{"模式保存未确认!", "Mode save not confirmed!"};
inline const Bilingual LoadNotConfirmed{"模式调用未确认!", "Mode load not confirmed!"};
inline const Bilingual PlainCaption{};  // the program's own title

}  // namespace device_link::texts
