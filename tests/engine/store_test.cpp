/*
 * Puts the stores on disk through kills, damage and tampering, and checks which links the device
 * opens. Each store test works in a temporary folder and reopens the file or key store with a new
 * object, so that what it reads comes from disk and not from memory.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "engine/services/device.h"
#include "engine/store/files.h"
#include "engine/store/preferences.h"
#include "engine/store/secrets.h"
#include "tests/engine/scene_fixture.h"
#include "tests/temp_folder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

class StoreTest : public SceneFixture {
protected:
    const TempFolder temporary;
    const fs::path folder = temporary.path();
    const fs::path file = folder / "preferences.json";
};

TEST_F(StoreTest, AKillInMidWriteLosesNothing) {
    // Two long values, each of a single letter: a file that mixes the old and the new content
    // equals neither.
    const std::string values[] = {std::string(20'000, 'a'), std::string(20'000, 'b')};
    Preferences(file).setString("id", "7");
    for (int round = 0; round < 10; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            Preferences stored(file);
            // The child never leaves this loop and so cannot return into the test runner; only the
            // kill ends it. It closes its end of the pipe after the first write.
            for (int i = 0;; ++i) {
                stored.setString("profile", values[i % 2]);
                if (i == 0) close(ready[1]);
            }
        }
        // The parent has to close its own copy of the write end, or the read below would never see
        // the end of the stream. That end, a read of 0 bytes, tells that the first write is done.
        close(ready[1]);
        char nothing = 0;
        EXPECT_EQ(read(ready[0], &nothing, 1), 0);
        close(ready[0]);
        // From 0 to 2700 microseconds, so the rounds kill the writer at different points of its
        // work.
        std::this_thread::sleep_for(std::chrono::microseconds(300 * round));
        kill(writer, SIGKILL);
        // Waits until the writer is really gone before the file is opened again.
        waitpid(writer, nullptr, 0);

        const Preferences stored(file);
        ASSERT_EQ(stored.getInt("id"), 7);
        ASSERT_TRUE(stored.getString("profile") == values[0] || stored.getString("profile") == values[1]);
    }
}

TEST_F(StoreTest, DamagedFilesAreSetAsideAndNeverOverwritten) {
    for (const char* damaged : {R"({"id":"7","/7.V)", ""}) {
        ASSERT_TRUE(replaceFile(file, damaged));
        Preferences stored(file);
        // Cut-off JSON and an empty file both count as damaged and open as an empty store. The
        // second round damages the file anew and gets the next number, so the first copy is kept.
        EXPECT_FALSE(stored.has("id"));
        stored.setInt("id", 8);
    }
    EXPECT_EQ(readFile(folder / "preferences.json.damaged-1"), R"({"id":"7","/7.V)");
    EXPECT_EQ(readFile(folder / "preferences.json.damaged-2"), "");
    EXPECT_EQ(Preferences(file).getInt("id"), 8);
}

TEST_F(StoreTest, ASealedSecretOpensOnlyWithItsKeyAndUnaltered) {
    std::string sealed = Secrets(makeFileKeyStore(folder)).seal("my-token");
    EXPECT_THAT(sealed, testing::Not(testing::HasSubstr("my-token")));
    EXPECT_EQ(fs::status(folder / "secret.key").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    Secrets later(makeFileKeyStore(folder));
    // A new object opens the text because the key lies in the folder. Text that was never sealed
    // passes through unchanged, while another folder has another key and gives nothing.
    EXPECT_EQ(later.unseal(sealed), "my-token");
    EXPECT_EQ(later.unseal("never sealed"), "never sealed");
    EXPECT_FALSE(Secrets(makeFileKeyStore(folder / "other")).unseal(sealed));
    // Picks a character that differs from the present one, so the text is altered whatever it
    // ended in.
    sealed.back() = sealed.back() == '0' ? '1' : '0';
    EXPECT_FALSE(later.unseal(sealed));
}

using DeviceTest = SceneFixture;

TEST_F(DeviceTest, OnlyWebLinksAreOpened) {
    // Other schemes, a word shaped like an option, a line break inside an https link and an empty
    // string are all refused; only the last entry gets through.
    for (const char* url :
         {"file:///etc/passwd", "--help", "ws://host/", "https://host/\nx", "", "https://host/a?b=c"}) {
        openLink(url);
    }
    EXPECT_THAT(device().openedLinks(), testing::ElementsAre("https://host/a?b=c"));
}

}  // namespace
}  // namespace vx
