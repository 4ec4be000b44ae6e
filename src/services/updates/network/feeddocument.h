#pragma once

#include "updatefeed.h"

#include <QByteArray>
#include <optional>

// Reads an update feed: a JSON object with "version" (text), "build" (a whole number from 1),
// "notes" (text, may be left out), "url" (an http or https address), "size" (a whole number of
// bytes from 1) and "sha256" (64 hex digits). Other members are ignored.
namespace FeedDocument {
std::optional<UpdateFeed> parse(const QByteArray& json);
}
