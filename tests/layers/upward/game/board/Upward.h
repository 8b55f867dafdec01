// A board header that reaches up into the screens: the folder order check must refuse it.
#pragma once

#include "game/gui/Screen.h"
#include "game/rules/Board.h"
