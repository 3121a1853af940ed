/*
 * Holds the database's tables, views, indexes and first rows as SQL texts, and hands them out as
 * one ordered list. A backend runs the steps that its database has not had yet, so each text may
 * count on the tables of the steps before it. The texts are in SQLite's dialect; for PostgreSQL,
 * translate() in postgres_database.cpp respells them and its preamble supplies NOCASE,
 * randomblob() and hex(), so a new step must keep to what those cover or bring a second text of
 * its own. There, all pending steps run in one transaction, and a failing one undoes the others.
 */
#include "server/store/migrations.h"

namespace vx::backend {
namespace {

// Balances and ledger amounts are hundredths of a VC; every other amount is in VC.
constexpr char k001Accounts[] = R"sql(
CREATE TABLE users (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    email TEXT NOT NULL UNIQUE COLLATE NOCASE,
    name TEXT NOT NULL,
    password_hash TEXT NOT NULL,
    country_code TEXT NOT NULL,
    zip TEXT NOT NULL,
    device TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    balance INTEGER NOT NULL DEFAULT 0 CHECK (balance >= 0),
    highest_level_won INTEGER NOT NULL DEFAULT 0);
CREATE TABLE sessions (
    token_hash TEXT PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users) WITHOUT ROWID;
CREATE TABLE password_resets (
    user_id INTEGER PRIMARY KEY REFERENCES users,
    token_hash TEXT NOT NULL UNIQUE,
    expires_at INTEGER NOT NULL);
CREATE TABLE ledger (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users,
    created_at INTEGER NOT NULL,
    description TEXT NOT NULL,
    amount INTEGER NOT NULL);
CREATE INDEX ledger_by_user ON ledger (user_id);
)sql";

// Uploads are unique by user and upload_key, but NULL keys count as different from each other:
// user 7 can have any number of uploads without a key, while a second one with the key 'a' is
// refused. The event_id of heat_results has no REFERENCES because it may be 0, an id that the
// CHECK on events rules out, so 0 cannot be mistaken for a real event. A recording is one row for
// each user, level and sub-level, whereas tracks may hold several for a level. Recordings keep
// their rowid, unlike heat_results, and step 11 reads it.
constexpr char k002Races[] = R"sql(
CREATE TABLE uploads (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users,
    upload_key TEXT,
    created_at INTEGER NOT NULL,
    level INTEGER NOT NULL,
    sub_level INTEGER NOT NULL,
    track_id INTEGER NOT NULL,
    place INTEGER NOT NULL,
    opens_race INTEGER NOT NULL,
    ends_race INTEGER NOT NULL,
    won INTEGER NOT NULL,
    points INTEGER NOT NULL,
    reward REAL NOT NULL,
    lap_time REAL,
    lane_time REAL,
    lap_moves INTEGER,
    fuel_left REAL,
    UNIQUE (user_id, upload_key));
CREATE INDEX uploads_by_user ON uploads (user_id);
CREATE INDEX uploads_by_level ON uploads (level, created_at);
CREATE TABLE tracks (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users,
    level INTEGER NOT NULL,
    tokens TEXT NOT NULL);
CREATE INDEX tracks_by_user ON tracks (user_id, level);
CREATE TABLE recordings (
    user_id INTEGER NOT NULL REFERENCES users,
    level INTEGER NOT NULL,
    sub_level INTEGER NOT NULL,
    data TEXT NOT NULL,
    PRIMARY KEY (user_id, level, sub_level));
CREATE TABLE events (
    id INTEGER PRIMARY KEY CHECK (id NOT IN (0, 12)), -- the game asks for spectator tickets under these two
    heat_name TEXT NOT NULL,
    level INTEGER NOT NULL,
    title TEXT NOT NULL,
    location TEXT NOT NULL,
    message TEXT NOT NULL,
    first_prize INTEGER NOT NULL DEFAULT 0,
    second_prize INTEGER NOT NULL DEFAULT 0,
    third_prize INTEGER NOT NULL DEFAULT 0);
CREATE TABLE heat_results (
    user_id INTEGER NOT NULL REFERENCES users,
    event_id INTEGER NOT NULL, -- 0: the driving school's grand prix
    heat INTEGER NOT NULL,
    place INTEGER NOT NULL,
    prize INTEGER NOT NULL,
    PRIMARY KEY (user_id, event_id, heat)) WITHOUT ROWID;
CREATE TABLE sponsors (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    slug TEXT NOT NULL UNIQUE, -- the name of its pictures in the asset folder
    about TEXT NOT NULL);
)sql";

// The tickets table holds both kinds of ticket: event_id 0 stands for spectator tickets and has no
// row in events, which is why the column carries no REFERENCES. The CHECKs on held and owned make
// the database refuse a statement that would take them below 0: with 1 ticket held, taking 2 fails
// as a whole and leaves the 1. The column used has no such bound. Coupons are found by the hash of
// their code, the primary key, and a second order with the same token is refused by its UNIQUE.
constexpr char k003Shops[] = R"sql(
CREATE TABLE strat_parts (
    user_id INTEGER NOT NULL REFERENCES users,
    part TEXT NOT NULL,
    owned INTEGER NOT NULL DEFAULT 0 CHECK (owned >= 0),
    used INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (user_id, part)) WITHOUT ROWID;
CREATE TABLE tickets (
    user_id INTEGER NOT NULL REFERENCES users,
    event_id INTEGER NOT NULL, -- 0: spectator tickets
    held INTEGER NOT NULL CHECK (held >= 0),
    PRIMARY KEY (user_id, event_id)) WITHOUT ROWID;
CREATE TABLE coupons (
    code_hash TEXT PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users,
    percent INTEGER NOT NULL,
    created_at INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE orders (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users,
    token TEXT NOT NULL UNIQUE,
    voucher_code TEXT NOT NULL,
    value_dkk INTEGER NOT NULL,
    created_at INTEGER NOT NULL);
CREATE INDEX orders_by_user ON orders (user_id);
)sql";

// The columns that may be NULL are filled in later: a game has a row before it has a start or a
// winner, a player before a grid position, and a seat before a place. The primary key of bets
// allows one bet for each user in a game, so a second insert fails instead of adding to the stake.
// A pot's room_serial is UNIQUE but may be NULL: a room has one pot at most, while any number of
// pots can be without a room. The key of pot_seats starts with the user, so finding the seats of a
// pot needs the index by pot_id.
constexpr char k004Games[] = R"sql(
CREATE TABLE games (
    id INTEGER PRIMARY KEY,
    room_name TEXT NOT NULL,
    room_serial INTEGER NOT NULL,
    phase INTEGER NOT NULL,
    race_started_at INTEGER,
    winner_id INTEGER REFERENCES users);
CREATE INDEX games_by_phase ON games (phase, room_serial);
CREATE TABLE game_players (
    game_id INTEGER NOT NULL REFERENCES games,
    user_id INTEGER NOT NULL REFERENCES users,
    spectator INTEGER NOT NULL,
    grid_position INTEGER,
    PRIMARY KEY (game_id, user_id)) WITHOUT ROWID;
CREATE TABLE bets (
    game_id INTEGER NOT NULL REFERENCES games,
    user_id INTEGER NOT NULL REFERENCES users,
    racer_id INTEGER NOT NULL REFERENCES users,
    stake INTEGER NOT NULL,
    payout INTEGER NOT NULL,
    PRIMARY KEY (game_id, user_id)) WITHOUT ROWID;
CREATE TABLE pots (
    id INTEGER PRIMARY KEY,
    room_serial INTEGER UNIQUE,
    ticket INTEGER NOT NULL,
    racers INTEGER NOT NULL);
CREATE TABLE pot_seats (
    user_id INTEGER NOT NULL REFERENCES users,
    pot_id INTEGER NOT NULL REFERENCES pots,
    place INTEGER,
    PRIMARY KEY (user_id, pot_id)) WITHOUT ROWID;
CREATE INDEX pot_seats_by_pot ON pot_seats (pot_id);
)sql";

// The order of the tables matters, since PostgreSQL refuses a REFERENCES to a table that does not
// exist yet; games comes from step 4. A room points at its stage by tournament and number
// together, so there can be no room for stage 4 of a tournament with three stages. A room added
// without a code draws its own: GP and the eight hexadecimal digits of four random bytes, in the
// form GP0A1B2C3D. The earned_by of an entry has no REFERENCES, because its 0 is no entry's id;
// the index on it finds the entries that came from a given one.
constexpr char k005Tournaments[] = R"sql(
CREATE TABLE tournaments (
    id INTEGER PRIMARY KEY,
    title TEXT NOT NULL,
    format TEXT NOT NULL,
    description TEXT NOT NULL);
CREATE TABLE tournament_stages (
    tournament_id INTEGER NOT NULL REFERENCES tournaments,
    stage INTEGER NOT NULL,
    name TEXT NOT NULL, -- the game looks a stage's prizes up under this name, which the format fixes
    first_prize INTEGER NOT NULL,
    second_prize INTEGER NOT NULL,
    third_prize INTEGER NOT NULL,
    PRIMARY KEY (tournament_id, stage)) WITHOUT ROWID;
CREATE TABLE tournament_rooms (
    id INTEGER PRIMARY KEY,
    tournament_id INTEGER NOT NULL,
    stage INTEGER NOT NULL,
    title TEXT NOT NULL UNIQUE,
    code TEXT NOT NULL DEFAULT ('GP' || hex(randomblob(4))),
    FOREIGN KEY (tournament_id, stage) REFERENCES tournament_stages);
CREATE VIEW tournament_room_details AS
    SELECT r.id, r.tournament_id, t.title AS tournament_title, t.format, r.stage, r.title, r.code,
           s.first_prize, s.second_prize, s.third_prize
    FROM tournament_rooms r JOIN tournament_stages s USING (tournament_id, stage)
    JOIN tournaments t ON t.id = r.tournament_id;
CREATE TABLE tournament_tickets (
    room_id INTEGER NOT NULL REFERENCES tournament_rooms,
    user_id INTEGER NOT NULL REFERENCES users,
    code TEXT NOT NULL,
    bought_at INTEGER NOT NULL,
    PRIMARY KEY (room_id, user_id)) WITHOUT ROWID;
CREATE TABLE tournament_spectator_tickets (
    room_id INTEGER NOT NULL REFERENCES tournament_rooms,
    user_id INTEGER NOT NULL REFERENCES users,
    game_id INTEGER REFERENCES games,
    PRIMARY KEY (room_id, user_id)) WITHOUT ROWID;
CREATE TABLE tournament_entries (
    id INTEGER PRIMARY KEY,
    game_id INTEGER NOT NULL REFERENCES games,
    user_id INTEGER NOT NULL REFERENCES users,
    room_id INTEGER NOT NULL REFERENCES tournament_rooms,
    earned_by INTEGER, -- the entry of the stage before; 0 in the first stage
    started INTEGER NOT NULL DEFAULT 0,
    place INTEGER,
    coupon_place INTEGER,
    qualified_at INTEGER,
    UNIQUE (game_id, user_id));
CREATE INDEX tournament_entries_by_user ON tournament_entries (user_id);
CREATE INDEX tournament_entries_by_origin ON tournament_entries (earned_by);
)sql";

// Parents go in before the rows that refer to them: tournaments, then stages, then rooms. The
// first INSERT into events names its columns and leaves the prizes at their default of 0; the one
// for event 3 names none, so it must give all nine values in the order of the table. Rooms leave
// out their code, and each draws one from the default. The ids are given here, which on PostgreSQL
// does not move the counter behind them; kAdvanceIds does that after the steps, so that with rooms
// 1 to 10 the next one gets 11.
constexpr char k006Seed[] = R"sql(
INSERT INTO sponsors (id, name, slug, about) VALUES
    (1, 'Emberline', 'emberline', 'Late on the brakes and first on the throttle. Emberline races to lead every lap.'),
    (2, 'Nordvolt', 'nordvolt', 'Cool heads from the far north, who count every cell before they move.'),
    (3, 'Hexwell', 'hexwell', 'The busiest pit crew on the grid. Hexwell wins its races between the laps.'),
    (4, 'Verdaro', 'verdaro', 'Not a drop of fuel wasted: Verdaro is still running when the others run dry.'),
    (5, 'Quasaro', 'quasaro', 'Specialists in the time trial, with more pole positions than trophies. So far.'),
    (6, 'Tidemark', 'tidemark', 'When the rain comes, Tidemark is already on the right tyres.');

INSERT INTO events (id, heat_name, level, title, location, message) VALUES
    (1, 'OQ', 10, 'Open Qualifier', '', 'Finish in the top three to reach the next heat. The final pays 540,000 VC.'),
    (2, 'NC', 11, 'Night Owl Trophy', 'Pixel Harbour Net Cafe', 'Three heats for a place in the hall of fame.'),
    (4, 'HRC', 13, 'Tarnwell Classic', 'Tarnwell Cafe', 'The regulars know every curb. Top three go through.'),
    (5, 'EC', 14, 'Arena Masters', 'Hexagon eSport Center', 'Race under the lights for hall-of-fame points.'),
    (6, 'WC', 15, 'World Championship', 'Vorlix Ring', 'Three heats stand between you and the title.');
INSERT INTO events VALUES
    (3, 'EB', 12, 'Last Orders Sprint', 'The Chicane Bar', 'Each heat pays 60,000, 40,000 and 20,000 VC.',
     60000, 40000, 20000);

INSERT INTO tournaments VALUES
    (1, 'Vorlix Grand Prix', '18/12/6',
     'Three stages, open day and night. The top three of a race go through and have three minutes to enter the next.'),
    (2, 'Endurance Crown', '216/108/36/6',
     'Four stages back to back for the largest purse in Vorlix. The top three of each race go through.');
INSERT INTO tournament_stages VALUES
    (1, 1, 'Qualification', 1500000, 1000000, 750000),
    (1, 2, 'Semi', 3000000, 2000000, 1000000),
    (1, 3, 'Final', 9000000, 6000000, 3000000),
    (2, 1, 'Qualification', 900000, 600000, 300000),
    (2, 2, '1/4 Final', 1800000, 1200000, 600000),
    (2, 3, 'Semi Final', 3600000, 2400000, 1200000),
    (2, 4, 'Final', 15000000, 9000000, 6000000);
INSERT INTO tournament_rooms (id, tournament_id, stage, title) VALUES
    (1, 1, 1, 'Grand Prix Qualification A'),
    (2, 1, 1, 'Grand Prix Qualification B'),
    (3, 1, 1, 'Grand Prix Qualification C'),
    (4, 1, 2, 'Grand Prix Semi-Final A'),
    (5, 1, 2, 'Grand Prix Semi-Final B'),
    (6, 1, 3, 'Grand Prix Final'),
    (7, 2, 1, 'Crown Qualification'),
    (8, 2, 2, 'Crown Quarter-Final'),
    (9, 2, 3, 'Crown Semi-Final'),
    (10, 2, 4, 'Crown Final');
)sql";

// How fast an account earns: until when its allowances of paid races and of clean-move bonuses are spent, and when
// each level last paid it.
constexpr char k007Earnings[] = R"sql(
ALTER TABLE users ADD COLUMN races_spent_until INTEGER NOT NULL DEFAULT 0;
ALTER TABLE users ADD COLUMN bonuses_spent_until INTEGER NOT NULL DEFAULT 0;
CREATE TABLE level_payments (
    user_id INTEGER NOT NULL REFERENCES users,
    level INTEGER NOT NULL,
    paid_at INTEGER NOT NULL,
    PRIMARY KEY (user_id, level)) WITHOUT ROWID;
)sql";

// The size of each stored text, so that an account's share can be summed without reading them all.
constexpr char k008StoredSizes[] = R"sql(
ALTER TABLE tracks ADD COLUMN bytes INTEGER NOT NULL DEFAULT 0;
UPDATE tracks SET bytes = length(CAST(tokens AS BLOB));
ALTER TABLE recordings ADD COLUMN bytes INTEGER NOT NULL DEFAULT 0;
UPDATE recordings SET bytes = length(CAST(data AS BLOB));
)sql";
// PostgreSQL's octet_length() counts the bytes of a text directly. SQLite's length() counts
// characters, hence the cast to BLOB in the text above: an "é" is one character but two bytes in
// UTF-8. This text is sent without translate(), so INTEGER here is PostgreSQL's four-byte type,
// not the BIGINT that the translated steps get. In both, the default of 0 lets the column be added
// to tables that have rows, and the UPDATE then fills those in. No trigger keeps bytes up to date:
// a later write has to set it along with the text.
constexpr char k008StoredSizesPostgres[] = R"sql(
ALTER TABLE tracks ADD COLUMN bytes INTEGER NOT NULL DEFAULT 0;
UPDATE tracks SET bytes = octet_length(tokens);
ALTER TABLE recordings ADD COLUMN bytes INTEGER NOT NULL DEFAULT 0;
UPDATE recordings SET bytes = octet_length(data);
)sql";

// Until when an account's allowance of driving-school payments is spent, apart from that of the online races.
constexpr char k009SchoolEarnings[] = R"sql(
ALTER TABLE users ADD COLUMN school_spent_until INTEGER NOT NULL DEFAULT 0;
)sql";

// The races of the rooms, as the room service saw them, with what waits for each racer's end and what its end has
// paid: kept from the list of racers until a while after the race can change no more, so that a restart of the server
// settles what its last run left open.
constexpr char k010RoomRaces[] = R"sql(
CREATE TABLE races (
    id INTEGER PRIMARY KEY, -- the race's number, which the room service gives
    room_serial INTEGER NOT NULL,
    lobby TEXT NOT NULL,
    has_begun INTEGER NOT NULL,
    has_a_last_lap INTEGER NOT NULL,
    is_too_short INTEGER NOT NULL,
    closed_at INTEGER); -- every racer has finished, dropped out or left, or a newer race of the room took its place
CREATE INDEX races_by_room ON races (room_serial, id);
CREATE INDEX races_by_closing ON races (closed_at);
CREATE TABLE race_racers (
    race_id INTEGER NOT NULL REFERENCES races ON DELETE CASCADE,
    user_id INTEGER NOT NULL,
    listed INTEGER NOT NULL, -- the place in the master's list
    finished INTEGER, -- the rank among the finishers
    dropped INTEGER, -- the order of going out
    grid INTEGER, -- the rank in the time trial
    under_way INTEGER, -- the rank among those still racing, the furthest ahead first
    noted_place INTEGER, -- reported before the room had seen the racer finish or drop out
    noted_event INTEGER,
    noted_level INTEGER,
    noted_heat INTEGER,
    waiting_upload INTEGER, -- the upload of the racer's end, to be counted once the room has seen it
    waiting_place INTEGER,
    counted INTEGER NOT NULL DEFAULT 0, -- in the racer's figures
    paid_heat INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (race_id, user_id)) WITHOUT ROWID;
CREATE INDEX race_racers_by_user ON race_racers (user_id, race_id);
)sql";

// The order in which each account's recordings were saved, for keeping the newest: the row ids told it, which a
// database that several servers share has none of.
constexpr char k011RecordingOrder[] = R"sql(
ALTER TABLE recordings ADD COLUMN saved INTEGER NOT NULL DEFAULT 0;
UPDATE recordings SET saved = rowid;
)sql";
// There is no UPDATE here because PostgreSQL's tables have no rowid to copy. Recordings that are
// already there therefore share the value 0, and their order among themselves is not known; one
// saved later sorts after them once it is given a number above 0. On SQLite the old rows keep
// their order through the rowid. As with step 8, this text goes to the server untranslated.
constexpr char k011RecordingOrderPostgres[] = R"sql(
ALTER TABLE recordings ADD COLUMN saved INTEGER NOT NULL DEFAULT 0;
)sql";

// What the limits count, for every server that shares the store: failed sign-ins by key, the addresses from which
// each account signed in (as hashes under a secret of the store), and the mails and sign-ups of the last hour. Times
// in milliseconds since 1970.
constexpr char k012LimitCounts[] = R"sql(
CREATE TABLE sign_in_failures (
    key TEXT PRIMARY KEY,
    failures INTEGER NOT NULL,
    last_failure INTEGER NOT NULL) WITHOUT ROWID;
CREATE INDEX sign_in_failures_by_time ON sign_in_failures (last_failure);
CREATE TABLE known_addresses (
    account TEXT NOT NULL,
    hash TEXT NOT NULL,
    seen INTEGER NOT NULL,
    PRIMARY KEY (account, hash)) WITHOUT ROWID;
CREATE TABLE hourly_events (
    id INTEGER PRIMARY KEY,
    key TEXT NOT NULL,
    happened INTEGER NOT NULL);
CREATE INDEX hourly_events_by_key ON hourly_events (key, happened);
CREATE INDEX hourly_events_by_time ON hourly_events (happened);
CREATE TABLE service_secrets (
    name TEXT PRIMARY KEY,
    value TEXT NOT NULL) WITHOUT ROWID;
)sql";

// The servers that hold rooms and the rooms that each holds, so that every server lists every room and sends a player
// to the server of the room asked for, and so that the rooms of a server that stops are settled by another. Room
// serials and race numbers are given here, one for each, so that no two servers give the same; and what masters say
// of their rooms is kept here, for spectators at any server.
constexpr char k013RoomHomes[] = R"sql(
CREATE TABLE room_servers (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE, -- its machine and data folder: a restart there takes over what the last run left
    address TEXT NOT NULL, -- the base address under which players reach it
    beat INTEGER NOT NULL); -- when it last said that it lives
CREATE TABLE room_homes (
    serial INTEGER PRIMARY KEY,
    server_id INTEGER NOT NULL,
    version TEXT NOT NULL,
    lobby TEXT NOT NULL,
    name TEXT NOT NULL,
    holds_name INTEGER NOT NULL,
    listing TEXT NOT NULL); -- as the room protocol encodes it, in hexadecimal; empty while it is not listed
CREATE UNIQUE INDEX room_homes_by_name ON room_homes (version, name) WHERE holds_name = 1;
CREATE INDEX room_homes_by_server ON room_homes (server_id, serial);
CREATE TABLE number_counters (
    kind TEXT PRIMARY KEY,
    last_given INTEGER NOT NULL);
INSERT INTO number_counters (kind, last_given) SELECT 'race', coalesce(max(id), 0) FROM races;
INSERT INTO number_counters (kind, last_given) VALUES ('room', 0);
CREATE TABLE room_notices ( -- what each room's master last said about it, for spectators outside, by the room's name
    name TEXT PRIMARY KEY,
    serial INTEGER NOT NULL,
    players INTEGER NOT NULL,
    allows_spectators INTEGER NOT NULL,
    needs_ticket INTEGER NOT NULL,
    members TEXT NOT NULL); -- the users in the room then, by commas
)sql";

// A step is known by its place in this list alone: a database that records 10 steps gets the
// eleventh onwards, so inserting, removing or swapping entries would make existing databases skip
// a step or run one twice. New steps go at the end. An entry in braces gives the SQLite text first
// and the PostgreSQL text second, and both must leave the same columns behind. Later steps lean on
// earlier ones: 8 and 11 alter tables of step 2, and 13 starts its race counter from the races
// table of step 10, at 41 if the highest race is 41 and at 0 if there is none.
constexpr Sql kMigrations[] = {k001Accounts,
                               k002Races,
                               k003Shops,
                               k004Games,
                               k005Tournaments,
                               k006Seed,
                               k007Earnings,
                               {k008StoredSizes, k008StoredSizesPostgres},
                               k009SchoolEarnings,
                               k010RoomRaces,
                               {k011RecordingOrder, k011RecordingOrderPostgres},
                               k012LimitCounts,
                               k013RoomHomes};

}  // namespace

// The span looks into the constant array above, which lasts as long as the program, so callers may
// keep it. Its size is also the number of steps that an up-to-date database records: PostgreSQL's
// migrate() refuses a database that records more, since a newer server wrote it.
std::span<const Sql> migrations() { return kMigrations; }

}  // namespace vx::backend
