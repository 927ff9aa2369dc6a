// The link's messages and captions in both languages.
#pragma once

#include "link/link_host.h"

namespace zl::texts {

inline const Bilingual OnlineCaption{"设备已连接", "OnLine"};
inline const Bilingual OfflineCaption{"设备未连接", "OffLine"};
inline const Bilingual LoadWaiting{"调用等待中...", "Load Waiting..."};
inline const Bilingual SaveWaiting{"保存等待中...", "Save Waiting..."};
inline const Bilingual AckError{"错误应答!", "Ack Error!"};
inline const Bilingual PasswordChanged{"更改成功!", "Successful change!"};
inline const Bilingual PlainCaption{};  // the program's own title

}  // namespace zl::texts
