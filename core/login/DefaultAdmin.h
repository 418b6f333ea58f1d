#pragma once
// The default administrator of a new database: the user group "admin" and the
// superuser "admin", whose initial password is the installation's setting
// AdminPassword (defaults.ini), stored as its hash.
#include <functional>

namespace zenka {

// Creates the group "admin" when ZQueryUser_Group has none (case-insensitive)
// and appends the user "admin" to ZQueryUser (it does not look for an existing
// one). Each insert runs in its own transaction. When the user cannot be
// stored (also when the group is still missing or no initial password is set),
// shows "Nem sikerült létrehozni az alap felhasználót! A program futása
// megszakad!", calls endProgram and returns false.
bool CreateDefaultAdmin(const std::function<void()> &endProgram);

// The first show's rule: creates the default administrator when ZQueryUser
// (opened when closed) holds no user "admin" (case-insensitive), an empty
// table included. False when the creation failed and the program is to end.
// An error reading the user list passes on to the caller.
bool EnsureDefaultAdmin(const std::function<void()> &endProgram);

} // namespace zenka
