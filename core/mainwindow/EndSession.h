#pragma once
// The end of a session whose re-login was cancelled or failed.

namespace zenka {

class TFormFomenu;

// The user is logged out (flag cleared, no current login), every other
// window is closed, the quick search and the diary are emptied and the
// commands of the rights table disabled; nothing personal is reachable and
// nothing opens or saves until a login succeeds.
void EndSession(TFormFomenu &main);

} // namespace zenka
