/*
 * Keeps the player record in step with a cloud server over HTTP. Token exchanges end in
 * TakeSession, which stores the session; uploads end in OnUploaded, which adopts the server's
 * answer, drops it or sends the record again. A pending mark in the player prefs is set before a
 * save is sent and cleared only once a valid answer has come back for a record that has not
 * changed since. At most one upload is in flight, and saves made meanwhile share a single
 * follow-up. The record is reached through record_.data() each time, since it can change between a
 * request and its answer.
 */
#include "persistence/cloud_save_controller.h"

#include <nlohmann/json.hpp>

#include "platform/services/log.h"
#include "platform/services/player_prefs.h"
#include "platform/services/secret_file.h"

using Orvane::Services::HttpRequest;
using Orvane::Services::HttpResponse;
using Orvane::Services::Log;
using Orvane::Services::PlayerPrefs;
using Orvane::Services::SecretFile;

namespace {
constexpr const char* kTag = "Cloud";
}

CloudSaveController::CloudSaveController(Orvane::Services::HttpClient& http, std::string baseUrl,
                                         std::filesystem::path sessionFile, Record record)
    : http_(http),
      baseUrl_(std::move(baseUrl)),
      sessionFile_(std::move(sessionFile)),
      record_(std::move(record)) {}

HttpRequest CloudSaveController::Request(std::string method, const std::string& path,
                                         std::string body) const {
    HttpRequest request;
    request.method = std::move(method);
    request.url = baseUrl_ + path;
    request.body = std::move(body);
    request.headers.emplace_back("Content-Type", "application/json");
    // With no access token the header is left out, as in a first sign-in. After a 401 the old
    // token is cleared before the refresh, so that request goes out without it too.
    if (!accessToken_.empty()) request.headers.emplace_back("Authorization", "Bearer " + accessToken_);
    return request;
}

bool CloudSaveController::pending() const {
    return PlayerPrefs::GetInt(PendingKey) == 1;
}

void CloudSaveController::SetPending(bool on) {
    if (on)
        PlayerPrefs::SetInt(PendingKey, 1);
    else
        PlayerPrefs::DeleteKey(PendingKey);
    // Saved at once, so the mark is still there if the game ends before the answer comes.
    PlayerPrefs::Save();
}

bool CloudSaveController::TakeSession(const std::string& answer) {
    // The extra arguments mean no parser callback and no exceptions: malformed text gives a
    // discarded value, for which is_object() is false, so bad JSON is refused by the same test as
    // a missing member.
    const nlohmann::json session = nlohmann::json::parse(answer, nullptr, false);
    if (!session.is_object() || !session.contains("access_token") || !session["access_token"].is_string() ||
        !session.contains("refresh_token") || !session["refresh_token"].is_string() ||
        !session.contains("user") || !session["user"].is_object() || !session["user"].contains("id") ||
        !session["user"]["id"].is_string())
        return false;
    const std::string& access = session["access_token"].get_ref<const std::string&>();
    const std::string& refresh = session["refresh_token"].get_ref<const std::string&>();
    // Both limits are inclusive: a refresh token of 256 bytes passes, one of 257 refuses the whole
    // answer. Nothing has been stored at this point.
    if (access.empty() || access.size() > 4096 || refresh.empty() || refresh.size() > 256) return false;
    // The file is written before any member or record field changes, so a failed write leaves the
    // access token and the record as they were.
    if (!SecretFile::Write(sessionFile_, refresh)) return false;
    accessToken_ = access;
    PlayerData& data = record_.data();
    // Set before RequestTokens calls onDone, so an upload started from there is built from a
    // record that already holds this id.
    data.firebaseID = session["user"]["id"].get<std::string>();
    data.usingFirebase = true;
    data.playerSaveType = PlayerSaveType::Facebook;
    record_.saveLocal();
    return true;
}

// `query` is the grant type and goes into the URL unescaped, so it must be a plain word.
void CloudSaveController::RequestTokens(const std::string& query, const std::string& body,
                                        std::function<void(bool)> onDone) {
    http_.Send(Request("POST", "/auth/v1/token?grant_type=" + query, body), lifetime_.GetLifetime(),
               [this, onDone = std::move(onDone)](HttpResponse response) {
                   // TakeSession has side effects and runs only for a successful response. A 200
                   // answer whose body it refuses is logged as "sign-in failed: 200".
                   const bool ok = response.ok() && TakeSession(response.body);
                   if (!ok)
                       Log::Warning(
                           kTag, "sign-in failed: " + (response.transported ? std::to_string(response.status)
                                                                            : response.error));
                   else
                       Log::Info(kTag, "signed in");
                   if (onDone) onDone(ok);
               });
}

void CloudSaveController::SignInWithCredential(const std::string& providerToken,
                                               std::function<void(bool)> onDone) {
    const std::string body = nlohmann::json{{"provider", "social"}, {"id_token", providerToken}}.dump();
    // `onDone` reports the sign-in alone and does not wait for the upload's outcome. The mark is
    // set before Upload, so a failed upload is left for Retry.
    RequestTokens("id_token", body, [this, onDone = std::move(onDone)](bool ok) {
        if (ok) {
            SetPending(true);  // reconciliation is the upload: the answer is the merged record
            Upload();
        }
        if (onDone) onDone(ok);
    });
}

// With no stored token, `onDone(false)` is called before this returns and no request is made. On
// success TakeSession has already replaced the stored refresh token with the one in the answer.
void CloudSaveController::ResumeSession(std::function<void(bool)> onDone) {
    const auto refresh = SecretFile::Read(sessionFile_);
    if (!refresh) {
        if (onDone) onDone(false);
        return;
    }
    RequestTokens("refresh_token", nlohmann::json{{"refresh_token", *refresh}}.dump(),
                  [this, onDone = std::move(onDone)](bool ok) {
                      if (!ok)
                          SecretFile::Remove(sessionFile_);  // refused: a remembered login no longer valid
                      // Sends only if an earlier upload is still unconfirmed, unlike
                      // SignInWithCredential, which uploads after each sign-in.
                      if (ok) Retry();
                      if (onDone) onDone(ok);
                  });
}

void CloudSaveController::SignOut() {
    // The request needs both tokens, one in the body and one in the header, so it is built before
    // they are dropped below. If either is missing, only the local side is cleared. The answer is
    // ignored, and its callback captures nothing of this controller.
    if (const auto refresh = SecretFile::Read(sessionFile_); refresh && !accessToken_.empty())
        http_.Send(Request("POST", "/auth/v1/logout", nlohmann::json{{"refresh_token", *refresh}}.dump()), {},
                   [](HttpResponse) {});
    SecretFile::Remove(sessionFile_);
    accessToken_.clear();
    PlayerData& data = record_.data();
    data.usingFirebase = false;
    data.playerSaveType = PlayerSaveType::Local;
    // Empty strings, not empty optionals: the record now holds "" for these ids instead of null.
    data.firebaseID = std::string();
    data.playerAppleFirebaseId = std::string();
    record_.saveLocal();
}

// The argument is ignored. Upload takes its snapshot from record_.data(), so the working copy is
// what gets sent.
void CloudSaveController::SaveToFirebase(const PlayerData&) {
    SetPending(true);
    Upload();
}

void CloudSaveController::Retry() {
    if (pending()) Upload();
}

void CloudSaveController::Upload() {
    if (accessToken_.empty()) return;  // stays pending until a session exists
    if (uploading_) {
        // A flag, not a count: three saves during one upload lead to one further upload, started
        // by OnUploaded when a valid record comes back.
        uploadAgain_ = true;
        return;
    }
    uploading_ = true;
    // A snapshot, copied into the callback, against which OnUploaded checks whether the record
    // changed in the meantime.
    const ProgressSave sent = ProgressSave::FromPlayerData(record_.data());
    http_.Send(Request("POST", "/rest/v1/rpc/save_progress", sent.UploadBody()), lifetime_.GetLifetime(),
               [this, sent](HttpResponse response) { OnUploaded(sent, response); });
}

void CloudSaveController::OnUploaded(const ProgressSave& sent, const HttpResponse& response) {
    // Cleared first, because the paths below can call Upload again, which would otherwise see an
    // upload in flight and only set uploadAgain_.
    uploading_ = false;
    if (response.transported && response.status == 401 && !refreshedForUpload_) {
        // The access token ran out: renew once and send again.
        refreshedForUpload_ = true;
        accessToken_.clear();
        // No explicit resend is needed: pending is still set, so a successful ResumeSession
        // uploads through Retry.
        ResumeSession([this](bool) { refreshedForUpload_ = false; });
        return;
    }
    const auto merged = response.ok() ? ProgressSave::Parse(response.body) : std::nullopt;
    if (!merged) {
        Log::Warning(kTag, response.ok()
                               ? "upload answer ignored: not a record"
                               : "upload failed: " + (response.transported ? std::to_string(response.status)
                                                                           : response.error));
        return;  // pending stays set
    }
    PlayerData& data = record_.data();
    ProgressSave now = ProgressSave::FromPlayerData(data);
    // Takes the id out of the comparison, so a changed id alone does not count as newer progress.
    now.firebaseID = sent.firebaseID;
    if (now != sent || uploadAgain_) {
        // The record moved on while the answer was under way (a purchase, a won level): adopting
        // the answer would undo that. Send the newer record instead; the server merges again.
        uploadAgain_ = false;
        // For example, 100 coins were sent and 30 spent since: the answer is dropped and a record
        // with 70 goes out. Pending stays set until that upload is confirmed.
        Upload();
        return;
    }
    SetPending(false);
    // Returning here skips the local write and OnRecordAdopted, so listeners do not redraw for an
    // unchanged record.
    if (ProgressSave::FromPlayerData(data).progressList == merged->progressList &&
        data.Coins() == merged->coins && data.timestamp == merged->timeStamp &&
        data.progressData.unlockedLevel == merged->unlockedLevel)
        return;  // the cloud held nothing the device lacked
    merged->ApplyTo(data);
    record_.saveLocal();
    Log::Info(kTag, "adopted the merged record");
    if (OnRecordAdopted) OnRecordAdopted();
}
