#include "game/UI/Menu/Menu.h"

namespace game {

void Menu::Init() {
    ++_initCount;
}

} // namespace game
