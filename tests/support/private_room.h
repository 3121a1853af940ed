// Takes signed-in games through the real screens of the private rooms.
//
//     TestServer server;
//     Party party(server, 3);     // Ada, Ben and Cleo, on the home screen.
//     party.gather();             // In one room, with a team and a colour each. Ada is its master.
//     party.startRace();          // On a ready-made track, in the race scene.
//     party[1].press("F");
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/driver.h"

namespace vx {

// Each step ends when its outcome is on the screen.

/// From the home screen to the list of rooms, as a racer or as a spectator.
void openRoomList(Driver& game, bool toWatch = false);
void createRoom(Driver& game, const std::string& name, const std::string& password = {});
/// Presses the button in that room's row, once it is listed. It does not wait for the outcome.
void pickRoom(Driver& game, const std::string& name);
/// The same for any list whose rows have a text "name".
void pressInRow(Driver& game, const Object& list, const std::string& name, const std::string& buttonName);
/// That button of the row with that "name", or null while there is none.
Ref<Object> buttonInRow(const Object& list, const std::string& name, const std::string& button);
/// The join button of that room in the room list, or null while it is not listed.
Ref<Object> roomListRow(const std::string& name);
void joinRoom(Driver& game, const std::string& name, const std::string& password = {});
/// Picks the sponsor team in that place, and the colour of that number.
void chooseTeamAndColor(Driver& game, int team, int color);
/// From the home screen into an open room whose racers have started.
void watchRoom(Driver& game, const std::string& name);

class Party {
public:
    static constexpr char kRoom[] = "Paddock";
    static constexpr float kCredits = 1'000'000;

    /// `first` is for the first game alone, as in the gallery, where only one can have the display.
    Party(TestServer& server, int players, DriverOptions first = {});

    /// One more game on the home screen, with an account and a seed of its own.
    Driver& add(DriverOptions options = {});
    /// Ends that game without warning. The others keep their numbers.
    void quit(int index) { games_.at(index).reset(); }
    Driver& operator[](int index);
    /// Those that have not quit.
    std::vector<Driver*> games() const;
    const TestAccount& account(int index) const { return accounts_.at(index); }
    int size() const { return static_cast<int>(games_.size()); }
    TestServer& server() { return server_; }

    /// Everybody enters `kRoom` in turn. Game i drives for team i, in a colour of its own.
    void gather(const std::string& password = {});
    /// The master presses Play, and everybody has the board: empty, or with ready-made track 0 to 2.
    void startBuilding(int readyMadeTrack = -1);
    /// The master starts the race on the finished track, and everybody reaches its scene.
    void enterRace();
    void startRace(int readyMadeTrack = 0);

private:
    TestServer& server_;
    std::vector<TestAccount> accounts_;
    std::vector<std::unique_ptr<Driver>> games_;
    int gathered_ = 0;
};

}  // namespace vx
