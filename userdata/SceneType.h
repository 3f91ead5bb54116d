#pragma once

// Which editing screen is open (set by the dress-up and studio screens).
enum class SceneType : int { custom = 0, studio = 1 };
