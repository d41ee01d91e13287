// What the notice banner tells the player when the browser does not keep the save: the reasons
// go into the desktop's own "progress cannot be saved" line (SqliteKeyValueStore), the others
// stand alone. Kept apart from WebSave so the desktop tests can check each has its English.
#pragma once

namespace Engine::WebSaveTexts {

// The reasons a copy to the browser's storage failed (it is tried again).
inline constexpr const char* StorageFull = "浏览器的存储空间已满";
inline constexpr const char* StorageRefused = "浏览器拒绝保存（{0}）";
// The line the reasons go into, the same as on the desktop.
inline constexpr const char* CannotSave = "进度无法保存：{0}。游戏继续，稍后会自动重试。";
// No storage at all (no IndexedDB, or the browser refuses to open it): the game plays from memory.
inline constexpr const char* NoStorage = "这个浏览器不能保存进度，本次游戏的进度只留在内存中，关闭页面后就会丢失。";
// The stored save could not be read: nothing is written over it this visit.
inline constexpr const char* Unreadable = "浏览器中的存档无法读取，本次游戏的进度不会保存（旧存档保持原样）。";

}  // namespace Engine::WebSaveTexts
