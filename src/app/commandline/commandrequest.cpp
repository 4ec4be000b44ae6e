/*
 * Judges the gathered actions by their names; with no actions at all, Tovani is started but no
 * session is decided.
 */
#include "commandrequest.h"

bool CommandRequest::startsTovani() const {
    return actions.isEmpty() || std::any_of(actions.begin(), actions.end(), [](const Action& a) {
               return a.name != QLatin1String("quit");
           });
}

bool CommandRequest::decidesSession() const {
    return std::any_of(actions.begin(), actions.end(), [](const Action& a) {
        return a.name == QLatin1String("toggle") || a.name == QLatin1String("toggle-pause");
    });
}
