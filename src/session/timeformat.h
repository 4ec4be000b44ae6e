#pragma once

#include <QString>

// The two ways Tovani writes a length of time.
namespace TimeFormat {

// Spoken style: "45 sec", "1 min 1 sec", "1 hr 30 min", "25 hr".
QString duration(double seconds);
// Clock style, rounded up: "0:01", "59:59", "1:05:09".
QString clock(double seconds);

} // namespace TimeFormat
