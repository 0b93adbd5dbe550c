/*
 * Holds the plain 640 x 960 layout until adaptToScreen overwrites it at launch.
 */
#include "App/ScreenGlobals.h"

float GAME_DEFAULT_W = 640.0f;
float GAME_DEFAULT_H = 960.0f;
float GAME_SCALE_X = 1.0f;
float GAME_SCALE_Y = 1.0f;
float GAME_DESTINY_X = 1.0f;
float GAME_DESTINY_Y = 1.0f;
