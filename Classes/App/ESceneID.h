#pragma once

// The four full-screen scenes of the game; SCENE_NONE before the first one is shown.
enum ESceneID : int { SCENE_NONE = 0, SCENE_LOGO = 1, SCENE_HOME = 2, SCENE_SELECT = 3, SCENE_GAME = 4 };
