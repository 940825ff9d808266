// Resource ids shared by tintalo.rc and the program.
#pragma once

#define IDI_TINTALO 1
