#pragma once
#include <cstdint>

// Which kind of sign-in the cloud save is bound to; stored as the integer value.
enum class PlayerSaveType : std::int32_t { Local = 0, Facebook = 1, Apple = 2 };
