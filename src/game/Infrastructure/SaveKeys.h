#pragma once

namespace game {

/// Save keys that belong to no single asset.
struct SaveKeys {
    static constexpr const char* CatchTutorialKey = "catch_tutorial";
    static constexpr const char* CashierTutorialKey = "cashier_tutorial";
    static constexpr const char* RoomExtensionTutorialKey = "room_extension_tutorial";
    static constexpr const char* ReceptionWorkTutorialKey = "reception_work_tutorial";
};

} // namespace game
