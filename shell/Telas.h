#pragma once
// The menu items of the other subsystems: one line per screen, added as each screen is built.
class TfrmMenu;

void LigarTelas(TfrmMenu& menu);
