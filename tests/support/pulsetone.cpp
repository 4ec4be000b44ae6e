// A sound server client for the tests: plays a tone, and pauses (corks) and resumes on command.
//   pulsetone [--sink NAME] [--name APPLICATION] [--corked]
// Says "index N" (the stream's number on the server) once the stream is there, then "corked" or
// "uncorked" once the server has done what a "cork" or "uncork" line on standard input asked.
// Ends when standard input closes or the server goes.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <pulse/pulseaudio.h>
#include <string>
#include <unistd.h>

namespace {
// One channel of two-byte samples at 8000 a second, which is 16000 bytes for each second of tone.
constexpr pa_sample_spec sampleSpec{PA_SAMPLE_S16LE, 8000, 1};

// The state the callbacks share through their user data pointer. It lives in main() for as long as
// the loop runs. `stream` is null until the context is ready, a null `sink` leaves the choice to
// the server, and `input` keeps the part of a command line still waiting for its end.
struct Tone {
    pa_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    const char* sink = nullptr;
    bool startCorked = false;
    double phase = 0;
    std::string input;
};

// Flushes at once because standard output to a pipe is buffered, and a test waiting for the line
// would otherwise not see it.
void say(const char* line) {
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void onWritable(pa_stream* stream, size_t bytes, void* data) {
    auto* tone = static_cast<Tone*>(data);
    void* buffer = nullptr;
    // `bytes` goes in as the size wanted and comes back as the size of the buffer granted, so the
    // loop must use the new value.
    if (pa_stream_begin_write(stream, &buffer, &bytes) < 0 || !buffer)
        return;
    auto* samples = static_cast<int16_t*>(buffer);
    for (size_t i = 0; i < bytes / sizeof(int16_t); ++i) {
        samples[i] = int16_t(8000 * std::sin(tone->phase));
        // Each sample advances 2π·440/8000, about 0.346 radians, so a cycle takes some 18 samples.
        // The phase carries over to the next call, which keeps the wave unbroken between buffers,
        // and fmod() keeps it within one turn.
        tone->phase = std::fmod(tone->phase + 2 * M_PI * 440 / sampleSpec.rate, 2 * M_PI);
    }
    // Sends whole samples only: 401 bytes would go out as 400.
    pa_stream_write(stream, buffer, bytes - bytes % sizeof(int16_t), nullptr, 0, PA_SEEK_RELATIVE);
}

void onStreamState(pa_stream* stream, void* data) {
    auto* tone = static_cast<Tone*>(data);
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        std::printf("index %u\n", pa_stream_get_index(stream));
        std::fflush(stdout);
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        pa_mainloop_quit(tone->loop, 1);
        break;
    default:
        break;
    }
}

void onContextState(pa_context* context, void* data) {
    auto* tone = static_cast<Tone*>(data);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY: {
        // A stream can only be made on a ready context. Its callbacks are set before it connects,
        // so no state change or request for data is missed.
        tone->stream = pa_stream_new(context, "tone", &sampleSpec, nullptr);
        pa_stream_set_state_callback(tone->stream, onStreamState, tone);
        pa_stream_set_write_callback(tone->stream, onWritable, tone);
        const auto flags = tone->startCorked ? PA_STREAM_START_CORKED : PA_STREAM_NOFLAGS;
        if (pa_stream_connect_playback(tone->stream, tone->sink, nullptr, flags, nullptr, nullptr) <
            0)
            pa_mainloop_quit(tone->loop, 1);
        break;
    }
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        pa_mainloop_quit(tone->loop, 1);
        break;
    default:
        break;
    }
}

// Runs when the server has answered, so the word printed reports a finished change and not just a
// request.
void onCorked(pa_stream* stream, int success, void*) {
    if (!success)
        say("failed");
    else
        say(pa_stream_is_corked(stream) ? "corked" : "uncorked");
}

void onInput(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void* data) {
    auto* tone = static_cast<Tone*>(data);
    char buffer[256];
    const ssize_t got = ::read(fd, buffer, sizeof(buffer));
    // Zero is the end of input and ends the program with status 0; a read error is treated the
    // same way.
    if (got <= 0) {
        pa_mainloop_quit(tone->loop, 0);
        return;
    }
    tone->input.append(buffer, size_t(got));
    // Reads need not match lines: "co" followed by "rk\nun" handles "cork" and keeps "un" for the
    // next read.
    for (size_t end; (end = tone->input.find('\n')) != std::string::npos;) {
        const std::string line = tone->input.substr(0, end);
        tone->input.erase(0, end + 1);
        // Until the stream is ready, whatever the line says is answered with "failed". Afterwards
        // an unknown line gets no answer.
        if (!tone->stream || pa_stream_get_state(tone->stream) != PA_STREAM_READY) {
            say("failed");
        } else if (line == "cork" || line == "uncork") {
            // Gives up only this reference; the request goes on and onCorked() still runs.
            pa_operation_unref(pa_stream_cork(tone->stream, line == "cork", onCorked, tone));
        }
    }
}
} // namespace

int main(int argc, char** argv) {
    Tone tone;
    const char* name = "pulsetone";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sink") == 0 && i + 1 < argc)
            tone.sink = argv[++i];
        else if (std::strcmp(argv[i], "--name") == 0 && i + 1 < argc)
            name = argv[++i];
        else if (std::strcmp(argv[i], "--corked") == 0)
            tone.startCorked = true;
    }
    tone.loop = pa_mainloop_new();
    pa_mainloop_api* api = pa_mainloop_get_api(tone.loop);
    api->io_new(api, STDIN_FILENO, PA_IO_EVENT_INPUT, onInput, &tone);
    tone.context = pa_context_new(api, name);
    pa_context_set_state_callback(tone.context, onContextState, &tone);
    // With no server named, the library takes it from its environment or configuration, and the
    // flag keeps it from starting one.
    if (pa_context_connect(tone.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return 1;
    // Stays 1 unless a quit replaces it.
    int status = 1;
    pa_mainloop_run(tone.loop, &status);
    if (tone.stream)
        pa_stream_unref(tone.stream);
    pa_context_disconnect(tone.context);
    pa_context_unref(tone.context);
    pa_mainloop_free(tone.loop);
    return status;
}
