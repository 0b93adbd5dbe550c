#pragma once

// The four rooms of the house, in the order they open. Stored as plain ints in tables and saves.
enum EGameRoom : int { ROOM_SPA = 0, ROOM_MAKEUP = 1, ROOM_DRESS = 2, ROOM_CAMERA = 3 };
