/*
 * Keeps the sorting layers as a system of the current world, so each world has its own table,
 * starting with Default alone. The static methods all reach it through Table(). Layers are only
 * ever appended, which keeps a layer's id, value and index the same number.
 */
#include "platform/engine/sorting_layers.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "platform/services/log.h"

namespace Engine {
namespace {

// A System only to be stored per world; its Tick does nothing.
struct LayerTable : System {
    Phase phase() const override { return Phase::Late; }
    void Tick(float, float) override {}
    std::vector<SortingLayer> layers{{SortingLayers::DefaultID, "Default", 0}};

    // The pointer leads into the vector, so it must not be kept across an Add, which may
    // reallocate.
    const SortingLayer* ByName(std::string_view name) const {
        auto it =
            std::find_if(layers.begin(), layers.end(), [&](const SortingLayer& l) { return l.name == name; });
        return it == layers.end() ? nullptr : &*it;
    }
    const SortingLayer* ById(int id) const {
        auto it =
            std::find_if(layers.begin(), layers.end(), [&](const SortingLayer& l) { return l.id == id; });
        return it == layers.end() ? nullptr : &*it;
    }
};

LayerTable& Table() {
    return World::Current().GetSystem<LayerTable>();
}

}  // namespace

int SortingLayers::Add(std::string_view name) {
    LayerTable& t = Table();
    if (const SortingLayer* l = t.ByName(name)) return l->id;
    // With Default alone the size is 1, so the first added layer gets id and value 1, the next 2.
    const int next = static_cast<int>(t.layers.size());
    t.layers.push_back({next, std::string(name), next});
    return next;
}

int SortingLayers::NameToID(std::string_view name) {
    if (const SortingLayer* l = Table().ByName(name)) return l->id;
    Orvane::Services::Log::Warning("Unknown sorting layer: " + std::string(name));
    return DefaultID;
}

std::string SortingLayers::IDToName(int id) {
    const SortingLayer* l = Table().ById(id);
    return l ? l->name : std::string();
}

bool SortingLayers::IsValid(int id) {
    return Table().ById(id) != nullptr;
}

int SortingLayers::GetLayerValueFromID(int id) {
    const SortingLayer* l = Table().ById(id);
    return l ? l->value : 0;
}

// Unlike NameToID, an unknown name gives 0, Default's value, without a warning.
int SortingLayers::GetLayerValueFromName(std::string_view name) {
    const SortingLayer* l = Table().ByName(name);
    return l ? l->value : 0;
}

std::vector<SortingLayer> SortingLayers::layers() {
    return Table().layers;
}

}  // namespace Engine
