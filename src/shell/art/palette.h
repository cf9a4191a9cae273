/*
 * Holds the shared colours as compile-time constants, which painters adjust with Lighter, Darker
 * and WithAlpha instead of keeping shades of their own here.
 */
#pragma once
#include "shell/art/raster.h"

// The game's colours. Everything drawn takes its colours from here.
namespace Art::Palette {

inline constexpr Rgba TableTop = Rgba::Hex(0x1E5A6E);
inline constexpr Rgba TableBottom = Rgba::Hex(0x1B2A4A);
inline constexpr Rgba CardFace = Rgba::Hex(0xFFFDF7);
inline constexpr Rgba CardEdge = Rgba::Hex(0xD8D2C4);
inline constexpr Rgba RedSuit = Rgba::Hex(0xD0312D);
inline constexpr Rgba BlackSuit = Rgba::Hex(0x1F2328);
inline constexpr Rgba CardBack = Rgba::Hex(0x233A8C);
inline constexpr Rgba BackLattice = Rgba::Hex(0xE3B341);
inline constexpr Rgba Cream = Rgba::Hex(0xF6EBCF);
inline constexpr Rgba Gold = Rgba::Hex(0xF2C14E);
inline constexpr Rgba GoldShadow = Rgba::Hex(0xB7822A);
inline constexpr Rgba Ice = Rgba::Hex(0xBFE9FF);
// Separate from Ice: PaintCharacter fills its tear with Ice alone, without this opacity.
inline constexpr float IceAlpha = 0.55f;
inline constexpr Rgba KeyRed = Rgba::Hex(0xE53935);
inline constexpr Rgba KeyGreen = Rgba::Hex(0x43A047);
inline constexpr Rgba KeyBlue = Rgba::Hex(0x1E88E5);
inline constexpr Rgba Primary = Rgba::Hex(0x3FB950);
inline constexpr Rgba Secondary = Rgba::Hex(0x3A7BD5);
inline constexpr Rgba White = Rgba::Hex(0xFFFFFF);
// Same value as BlackSuit but independent of it, so changing one leaves the other.
inline constexpr Rgba Ink = Rgba::Hex(0x1F2328);
// Fully opaque; painters thin it with WithAlpha, for example to 0.25 under the character.
inline constexpr Rgba Shadow = Rgba{0.02f, 0.04f, 0.10f, 1.f};
inline constexpr Rgba PanelInk = Rgba::Hex(0x2B3350);

}  // namespace Art::Palette
