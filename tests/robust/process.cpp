// Processes for the sweep: a run in a process of its own, workers side by
// side, and in every process that runs a module the crash handlers and the
// watchdog that turn a crash, a sanitizer report or a callback that cannot
// end into a report naming the level, the run, the frame and the record.
//
// Linux: each run is a fork whose reports and outcome come back through a
// pipe; the workers (one per level and sweep) are forks too. Windows: the
// workers are processes of this program ("--worker"), each running its
// level's runs one after another; a crash ends the worker after its report.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "robust.h"
#include "testlib.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace robust {

namespace {

// The run being made, for the handlers. Plain variables: the handlers only read them.
const Run* volatile g_run = nullptr;
Host* volatile g_host = nullptr;
const char* volatile g_callback = nullptr;
bool g_in_worker = false;

// A report for a run that stopped in the middle of a callback: "what" at the
// given stack address (where the search for the dispatched record starts).
void ReportStop(const char* what, uintptr_t stack_address) {
    const Run* run = g_run;
    Host* host = g_host;
    if (!run || !host) {
        Report(std::string("FAIL (no run): ") + what + "\n");
        return;
    }
    const int record = host->InLevelFrame() ? host->RecordAtStack(stack_address) : -1;
    const std::string in = g_callback ? std::string(" in ") + g_callback : std::string();
    Report(FailureText(*run, (long)host->FrameNumber(), record, what + in));
}

int Cores() {
#ifdef _WIN32
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    int n = (int)info.dwNumberOfProcessors;
#else
    int n = (int)sysconf(_SC_NPROCESSORS_ONLN);
#endif
    return n < 1 ? 1 : n > 32 ? 32 : n;
}

int WorkerMain(int argc, char** argv);
testlib::WorkerRegistrar g_worker_entry(&WorkerMain);

}  // namespace

bool InWorker() { return g_in_worker; }
void SetInWorker() { g_in_worker = true; }

void SetRunContext(const Run* run, Host* host) {
    g_run = run;
    g_host = host;
}

#ifndef _WIN32

// ---------------------------------------------------------------------------
// Linux.

namespace {

int g_report_fd = 1;  // stdout, or the pipe to the parent in a run's child

void WriteAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w <= 0) return;
        p += w;
        n -= (size_t)w;
    }
}

void OnSignal(int signal, siginfo_t*, void* context) {
    const ucontext_t* uc = static_cast<const ucontext_t*>(context);
    const uintptr_t sp = (uintptr_t)uc->uc_mcontext.gregs[REG_ESP];
    char what[96];
    if (signal == SIGALRM) {
        const Run* run = g_run;
        snprintf(what, sizeof what, "did not return within %d s (a loop that cannot end)",
                 run ? run->watchdog_seconds : 0);
    } else {
        snprintf(what, sizeof what, "crash (%s)",
                 signal == SIGSEGV  ? "SIGSEGV"
                 : signal == SIGBUS ? "SIGBUS"
                 : signal == SIGFPE ? "SIGFPE"
                 : signal == SIGILL ? "SIGILL"
                                    : "signal");
    }
    ReportStop(what, sp);
    _exit(3);
}

#if defined(__SANITIZE_ADDRESS__)
void OnSanitizerDeath() { ReportStop("sanitizer report (above)", (uintptr_t)__builtin_frame_address(0)); }

// Each sanitizer runtime (ASan and UBSan are separate libraries with gcc)
// keeps its own death callback: set it in every one that is loaded.
int SetDeathCallback(struct dl_phdr_info* info, size_t, void*) {
    if (!info->dlpi_name || !strstr(info->dlpi_name, "san")) return 0;
    void* lib = dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD);
    if (!lib) return 0;
    typedef void (*SetFn)(void (*)());
    if (SetFn set = reinterpret_cast<SetFn>(dlsym(lib, "__sanitizer_set_death_callback")))
        set(&OnSanitizerDeath);
    dlclose(lib);
    return 0;
}
#endif

}  // namespace

void Report(const std::string& text) { WriteAll(g_report_fd, text.data(), text.size()); }

void InstallFaultHandlers() {
    static char alternate[64 * 1024];
    stack_t ss;
    memset(&ss, 0, sizeof ss);
    ss.ss_sp = alternate;
    ss.ss_size = sizeof alternate;
    sigaltstack(&ss, nullptr);
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_sigaction = &OnSignal;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGALRM}) sigaction(s, &sa, nullptr);
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(&SetDeathCallback, nullptr);
#endif
}

void WatchCallback(const char* callback) {
    g_callback = callback;
    const Run* run = g_run;
    itimerval t;
    memset(&t, 0, sizeof t);
    t.it_value.tv_sec = run ? run->watchdog_seconds : kWatchdogSeconds;
    setitimer(ITIMER_REAL, &t, nullptr);
}

void UnwatchCallback() {
    itimerval t;
    memset(&t, 0, sizeof t);
    setitimer(ITIMER_REAL, &t, nullptr);
    g_callback = nullptr;
}

void RunSeparately(const Run& run, Outcome* out, bool echo) {
    int fds[2];
    *out = Outcome();
    if (pipe(fds) != 0) {
        Report(FailureText(run, 0, -1, "no pipe for the run's process"));
        return;
    }
    fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        g_report_fd = fds[1];
        dup2(fds[1], 2);  // a sanitizer's report joins the run's report
        InstallFaultHandlers();
        Outcome o;
        ExecuteRun(run, &o);
        o.report.clear();  // already sent
        const std::string line = OutcomeLine(o);
        WriteAll(fds[1], line.data(), line.size());
        _exit(0);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        Report(FailureText(run, 0, -1, "cannot fork the run's process"));
        return;
    }
    std::string output;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) output.append(buffer, (size_t)n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ReadOutcome(output, out);
    if (!out->ok && out->report.empty()) {
        const std::string how = WIFSIGNALED(status)
                                    ? "killed by signal " + std::to_string(WTERMSIG(status))
                                    : "ended with exit status " + std::to_string(WEXITSTATUS(status));
        out->report = FailureText(run, 0, -1, "the run's process " + how + " before reporting");
    }
    if (echo) Report(out->report);
}

std::vector<int> RunWorkers(const std::vector<std::vector<std::string>>& workers) {
    std::vector<int> status(workers.size(), -1);
    std::vector<pid_t> pids(workers.size(), -1);
    const int limit = Cores();
    size_t next = 0;
    int running = 0;
    fflush(stdout);
    while (next < workers.size() || running > 0) {
        while (next < workers.size() && running < limit) {
            const pid_t pid = fork();
            if (pid == 0) {
                std::vector<char*> argv;
                for (const std::string& a : workers[next]) argv.push_back(const_cast<char*>(a.c_str()));
                const int r = WorkerMain((int)argv.size(), argv.data());
                fflush(stdout);
                _exit(r);
            }
            pids[next] = pid;
            if (pid > 0) ++running;
            ++next;
        }
        int st = 0;
        const pid_t done = wait(&st);
        if (done < 0) break;
        --running;
        for (size_t k = 0; k < pids.size(); ++k)
            if (pids[k] == done) status[k] = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    }
    return status;
}

#else

// ---------------------------------------------------------------------------
// Windows.

namespace {

HANDLE g_main_thread = nullptr;
volatile LONG g_watch_started = 0;  // GetTickCount at the start of the callback, 0 when none
volatile LONG g_watch_limit_ms = kWatchdogSeconds * 1000;

std::string ExceptionName(DWORD code) {
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION: return "access violation";
    case EXCEPTION_INT_DIVIDE_BY_ZERO: return "integer division by zero";
    case EXCEPTION_INT_OVERFLOW: return "integer overflow";
    case EXCEPTION_ILLEGAL_INSTRUCTION: return "illegal instruction";
    case EXCEPTION_PRIV_INSTRUCTION: return "privileged instruction";
    case EXCEPTION_STACK_OVERFLOW: return "stack overflow";
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED: return "array bounds exceeded";
    case EXCEPTION_DATATYPE_MISALIGNMENT: return "misaligned data";
    default: return "";
    }
}

LONG CALLBACK OnException(EXCEPTION_POINTERS* info) {
    const std::string name = ExceptionName(info->ExceptionRecord->ExceptionCode);
    if (name.empty()) return EXCEPTION_CONTINUE_SEARCH;
    ReportStop(("crash (" + name + ")").c_str(), (uintptr_t)info->ContextRecord->Esp);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_CONTINUE_SEARCH;
}

// Where the watchdog sends the main thread once it has reported: the thread
// ends the process itself (ending it from the watchdog while the main thread
// is held makes wine complain on its own error output).
void ExitAfterWatchdog() { TerminateProcess(GetCurrentProcess(), 3); }

DWORD WINAPI Watchdog(LPVOID) {
    for (;;) {
        Sleep(100);
        const LONG started = g_watch_started;
        if (!started || (LONG)(GetTickCount() - (DWORD)started) < g_watch_limit_ms) continue;
        SuspendThread(g_main_thread);
        CONTEXT c;
        memset(&c, 0, sizeof c);
        c.ContextFlags = CONTEXT_CONTROL;
        const bool have = GetThreadContext(g_main_thread, &c) != 0;
        char what[96];
        snprintf(what, sizeof what, "did not return within %ld s (a loop that cannot end)",
                 (long)(g_watch_limit_ms / 1000));
        ReportStop(what, have ? (uintptr_t)c.Esp : 0);
        if (have) {
            c.Eip = (DWORD)(uintptr_t)&ExitAfterWatchdog;
            c.Esp = (c.Esp - 256) & ~(DWORD)15;
            if (SetThreadContext(g_main_thread, &c) && ResumeThread(g_main_thread) != (DWORD)-1) {
                Sleep(INFINITE);
            }
        }
        TerminateProcess(GetCurrentProcess(), 3);
    }
    return 0;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::string SelfPath() {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    return std::string(path, n);
}

// Starts this program as a worker with the arguments; output to the file
// given, or to this program's own output.
HANDLE StartWorker(const std::vector<std::string>& args, HANDLE output) {
    std::string command = Quote(SelfPath()) + " --modules " + Quote(testlib::ModuleDir()) + " --worker";
    for (const std::string& a : args) command += " " + Quote(a);
    STARTUPINFOA si;
    memset(&si, 0, sizeof si);
    si.cb = sizeof si;
    if (output) {
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        si.hStdOutput = output;
        si.hStdError = output;
    }
    PROCESS_INFORMATION pi;
    std::vector<char> line(command.begin(), command.end());
    line.push_back(0);
    fflush(stdout);
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi))
        return nullptr;
    CloseHandle(pi.hThread);
    return pi.hProcess;
}

int ExitCodeOf(HANDLE process) {
    DWORD code = 1;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    return (int)code;
}

}  // namespace

void Report(const std::string& text) {
    fwrite(text.data(), 1, text.size(), stdout);
    fflush(stdout);
}

void InstallFaultHandlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &g_main_thread, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    AddVectoredExceptionHandler(1, &OnException);
    CreateThread(nullptr, 0, &Watchdog, nullptr, 0, nullptr);
}

void WatchCallback(const char* callback) {
    g_callback = callback;
    const Run* run = g_run;
    g_watch_limit_ms = (run ? run->watchdog_seconds : kWatchdogSeconds) * 1000;
    DWORD now = GetTickCount();
    g_watch_started = (LONG)(now ? now : 1);
}

void UnwatchCallback() {
    g_watch_started = 0;
    g_callback = nullptr;
}

void RunSeparately(const Run& run, Outcome* out, bool echo) {
    *out = Outcome();
    if (InWorker()) {
        // A worker is a process of its own already: a crash ends it after its report.
        InstallFaultHandlers();
        ExecuteRun(run, out);
        return;
    }
    char dir[MAX_PATH], file[MAX_PATH];
    GetTempPathA(sizeof dir, dir);
    GetTempFileNameA(dir, "run", 0, file);
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    HANDLE output = CreateFileA(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    HANDLE process = output != INVALID_HANDLE_VALUE ? StartWorker(RunArguments(run), output) : nullptr;
    if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
    int code = -1;
    if (process) {
        WaitForSingleObject(process, INFINITE);
        code = ExitCodeOf(process);
    }
    std::string text;
    if (FILE* f = fopen(file, "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
        fclose(f);
    }
    DeleteFileA(file);
    ReadOutcome(text, out);
    if (!out->ok && out->report.empty())
        out->report = FailureText(run, 0, -1, "the run's process ended with code " + std::to_string(code));
    if (echo) Report(out->report);
}

std::vector<int> RunWorkers(const std::vector<std::vector<std::string>>& workers) {
    std::vector<int> status(workers.size(), -1);
    std::vector<HANDLE> running;
    std::vector<size_t> which;
    const size_t limit = (size_t)Cores();
    size_t next = 0;
    while (next < workers.size() || !running.empty()) {
        while (next < workers.size() && running.size() < limit) {
            HANDLE p = StartWorker(workers[next], nullptr);
            if (p) {
                running.push_back(p);
                which.push_back(next);
            }
            ++next;
        }
        if (running.empty()) break;
        DWORD r = WaitForMultipleObjects((DWORD)running.size(), running.data(), FALSE, INFINITE);
        size_t k = r - WAIT_OBJECT_0;
        if (k >= running.size()) break;
        status[which[k]] = ExitCodeOf(running[k]);
        running.erase(running.begin() + (long)k);
        which.erase(which.begin() + (long)k);
    }
    return status;
}

#endif

namespace {

// A worker: "sweep <pools|random> <name> <path>" sweeps one level; "run ..."
// makes one run and closes its output with the outcome line.
int WorkerMain(int argc, char** argv) {
    SetInWorker();
    if (argc >= 4 && strcmp(argv[0], "sweep") == 0) {
        const Module m{argv[2], argv[3]};
        return SweepLevel(m, argv[1]) == 0 ? 0 : 1;
    }
    Run run;
    if (RunFromArguments(argc, argv, &run)) {
        InstallFaultHandlers();
        Outcome o;
        ExecuteRun(run, &o);
        const std::string line = OutcomeLine(o);
        fwrite(line.data(), 1, line.size(), stdout);
        fflush(stdout);
        return 0;
    }
    fprintf(stderr, "robust worker: bad arguments\n");
    return 2;
}

}  // namespace

}  // namespace robust
