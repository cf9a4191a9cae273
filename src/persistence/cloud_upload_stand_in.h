#pragma once
#include <string>
#include <vector>

#include "persistence/player_data_json.h"
#include "persistence/save_controller.h"

// Stands in for the cloud save until sign-in exists: keeps every uploaded record text.
class RecordingCloudUpload : public ICloudUpload {
public:
    std::vector<std::string> uploads;
    void SaveToFirebase(const PlayerData& data) override { uploads.push_back(SerializePlayerData(data)); }
};
