#pragma once
// Every help button's routine: sets HelpContextNo of the help window and shows
// it without waiting, whether it was hidden or already open. Usable beside a
// modal window, which stays open under it.
namespace zenka {

void ShowHelpTopic(int topic);

} // namespace zenka
