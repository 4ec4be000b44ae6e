# Writes a program's bundle information as C++ source, from the values of one build:
#   cmake -DVALUES=<values.cmake> -DTEMPLATE=<compiledbundle.cpp.in> -DOUTPUT=<file.cpp> -P bundleinfo.cmake
# VALUES sets VERSION, BUILD, WEBSITE, SUPPORT, FEED and KEY, or KEY_FILE to read the key from a
# file made during the build. An empty value leaves its key out.
include("${VALUES}")
if(KEY_FILE)
    file(READ "${KEY_FILE}" KEY)
    string(STRIP "${KEY}" KEY)
endif()

function(json_string out text)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "\t" "\\t" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    string(REPLACE "\r" "\\r" text "${text}")
    set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

set(BUNDLE_JSON "{}")
function(add_entry name value)
    if(NOT "${value}" STREQUAL "")
        json_string(quoted "${value}")
        string(JSON json SET "${BUNDLE_JSON}" "${name}" "${quoted}")
        set(BUNDLE_JSON "${json}" PARENT_SCOPE)
    endif()
endfunction()

add_entry(CFBundleDisplayName "Tovani")
add_entry(CFBundleName "Tovani")
add_entry(CFBundleShortVersionString "${VERSION}")
add_entry(CFBundleVersion "${BUILD}")
add_entry(TNWebsiteURL "${WEBSITE}")
add_entry(TNSupportEmail "${SUPPORT}")
add_entry(TNUpdateFeedURL "${FEED}")
add_entry(TNUpdatePublicKey "${KEY}")

configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
