// The remembered sign-in's file: private whatever the umask, and refused once others could read it.
#include "platform/services/secret_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/services/log.h"

namespace {

using Orvane::Services::SecretFile;

TEST(SecretFileTest, WrittenPrivateAndReadBackOnlyWhilePrivate) {
    Orvane::Services::LogCapture log;
    std::string pattern = (std::filesystem::temp_directory_path() / "peaks-secret-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(pattern.data());
    const auto path = dir / "session";
    const mode_t old = umask(0);  // the most permissive umask must not leak into the file
    ASSERT_TRUE(SecretFile::Write(path, "refresh-1"));
    umask(old);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(SecretFile::Read(path), "refresh-1");
    ASSERT_TRUE(SecretFile::Write(path, "refresh-2"));  // replaced whole
    EXPECT_EQ(SecretFile::Read(path), "refresh-2");

    chmod(path.c_str(), 0644);
    EXPECT_EQ(SecretFile::Read(path), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(SecretFile::Read(dir / "missing"), std::nullopt);
    for (const auto& line : log.texts()) EXPECT_EQ(line.find("refresh-"), std::string::npos) << line;
    std::filesystem::remove_all(dir);
}

}  // namespace
