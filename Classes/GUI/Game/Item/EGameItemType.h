#pragma once

// A tool type: the "ID" of its Item record (0-47), the key of the tool factory; -1 is no tool.
using EGameItemType = int;
