// What an unattended run of the installer needs to know of it: the answers that its questions
// get alike in every run (the prompt for the next disk: the next disk goes in, OK), as the text of
// an answers file, and what each of its exit statuses means.
#pragma once

#include <map>
#include <string>

namespace installer::resources {

// "[Message <the prompt's text up to the disk number>]", "Insert=next", "Press=OK", for the
// German and the English prompt.
std::string UnattendedAnswerRules();

// The exit statuses of the installer and their meanings, in a few words each.
std::map<int, std::string> ExitStatusMeanings();

}  // namespace installer::resources
