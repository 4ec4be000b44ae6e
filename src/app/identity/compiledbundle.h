#pragma once

class BundleInfo;

// The bundle information compiled into this program from its build configuration. Each program
// links the one library that defines it.
namespace CompiledBundle {
const BundleInfo& info();
}
