#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct SortingLayer {
    int id;
    std::string name;
    int value;  // drawing order: higher values are drawn later, on top
};

// The named drawing layers of the current world, in a fixed order. "Default" (id 0) is always
// there and comes first; the game adds its own layers once at start-up.
class SortingLayers {
public:
    static constexpr int DefaultID = 0;

    // Adds a layer on top of the existing ones; adding a known name returns its id.
    static int Add(std::string_view name);
    // The id of a layer; an unknown name logs a warning and gives the default layer.
    static int NameToID(std::string_view name);
    static std::string IDToName(int id);
    static bool IsValid(int id);
    // The layer's place in the drawing order; unknown ids count as the default layer.
    static int GetLayerValueFromID(int id);
    static int GetLayerValueFromName(std::string_view name);
    static std::vector<SortingLayer> layers();
};

}  // namespace Engine
