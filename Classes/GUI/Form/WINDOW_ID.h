#pragma once

#include "App/ESceneID.h"

// One id per kind of form; UIManager keeps one slot for each of 0-34, so at most one form of a kind lives.
// -1 is "no id". 19, 21, 28, 29, 31, 32 and 34 belong to no form.
enum WINDOW_ID : int {
    WND_NONE = -1,
    WND_LOGO = 0,
    WND_HOME = 1,
    WND_SELECT = 2,
    WND_SPA = 3,
    WND_MAKEUP = 4,
    WND_DRESS = 5,
    WND_CAMERA = 6,
    WND_PERSON = 7,
    WND_BACKGROUND = 8,
    WND_PHOTO = 9,
    WND_MAGAZINE = 10,
    WND_STORE = 11,
    WND_HOUSE = 12,
    WND_CONGRATULATION = 13,
    WND_WELLDONE = 14,
    WND_LOADING = 15,
    WND_VIDEO = 16,
    WND_UNLOCKTIP = 17,
    WND_BUYTIP = 18,
    WND_CHOOSECOLOR = 20,
    WND_SETTING = 22,
    WND_SIGNIN = 23,
    WND_MESSAGEBOX = 24,
    WND_LUCKY = 25,
    WND_COMPLETE = 26,
    WND_ACHIEVEMENT = 27,
    WND_BUYSUCCESS = 30,
    WND_RATE = 33,
    WND_COUNT = 35,
};

// The pop-ups the back key closes, by scene: a press removes the first open form of its scene's rows, in
// this order, and with none open asks whether to leave. A pop-up the back key should close gets a row here.
struct BackKeyClose {
    ESceneID scene;
    WINDOW_ID id;
};
inline constexpr BackKeyClose g_backKeyCloses[] = {
    // the house hub
    {SCENE_SELECT, WND_MESSAGEBOX},
    {SCENE_SELECT, WND_STORE},
    {SCENE_SELECT, WND_PHOTO},
    {SCENE_SELECT, WND_HOUSE},
    {SCENE_SELECT, WND_LUCKY},
    {SCENE_SELECT, WND_COMPLETE},
    {SCENE_SELECT, WND_ACHIEVEMENT},
    // the rooms
    {SCENE_GAME, WND_MESSAGEBOX},
    {SCENE_GAME, WND_PHOTO},
    {SCENE_GAME, WND_WELLDONE},
    {SCENE_GAME, WND_BUYTIP},
    {SCENE_GAME, WND_VIDEO},
    {SCENE_GAME, WND_MAGAZINE},
};
