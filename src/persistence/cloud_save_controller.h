#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "persistence/progress_save.h"
#include "persistence/save_controller.h"
#include "platform/engine/lifetime.h"
#include "platform/services/http_client.h"

// The cloud side of the save: the session with the cloud (a 15-minute access token in memory,
// the refresh token only in a private file), and the upload of the player record, which the
// server merges and answers with the result that is then adopted in place.
//
// An upload that has not been confirmed leaves "cloudPending" set; Retry() (at level start and
// end and after a sign-in) sends it again. Tokens never reach the log, "pd" or the preferences.
class CloudSaveController : public ICloudUpload {
public:
    static constexpr const char* PendingKey = "cloudPending";

    struct Record {
        std::function<PlayerData&()> data;  // the working copy
        std::function<void()> saveLocal;    // writes it (no upload)
    };

    CloudSaveController(Orvane::Services::HttpClient& http, std::string baseUrl,
                        std::filesystem::path sessionFile, Record record);

    // Raised when a merged record from the cloud was adopted (the map redraws).
    std::function<void()> OnRecordAdopted;

    // Exchanges a social provider's token for a cloud session, then reconciles: one upload whose
    // answer is the merged record. `onDone(true)` once signed in.
    void SignInWithCredential(const std::string& providerToken, std::function<void(bool)> onDone);
    // Signs in with the remembered refresh token, when there is one.
    void ResumeSession(std::function<void(bool)> onDone);
    // Ends the session here and on the server; the record's cloud ids are cleared.
    void SignOut();

    void SaveToFirebase(const PlayerData& data) override;  // ICloudUpload
    void Retry();

    bool signedIn() const { return !accessToken_.empty(); }
    bool pending() const;
    bool uploading() const { return uploading_; }

private:
    void Upload();
    void OnUploaded(const ProgressSave& sent, const Orvane::Services::HttpResponse& response);
    void RequestTokens(const std::string& query, const std::string& body, std::function<void(bool)> onDone);
    bool TakeSession(const std::string& answer);
    void SetPending(bool on);
    Orvane::Services::HttpRequest Request(std::string method, const std::string& path,
                                          std::string body) const;

    Orvane::Services::HttpClient& http_;
    std::string baseUrl_;
    std::filesystem::path sessionFile_;
    Record record_;
    std::string accessToken_;
    bool uploading_ = false;
    bool uploadAgain_ = false;
    bool refreshedForUpload_ = false;
    Engine::LifetimeOwner lifetime_;
};
