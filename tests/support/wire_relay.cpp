/*
 * Accepts connections on a Unix socket or a loopback port and joins each to a fresh connection to
 * the server's Unix socket, with one pump for each direction. In a pump, one thread stamps what it
 * reads with a due time and queues it, and another sends it on when that time comes. The two pumps
 * of a connection share a note of which side was heard last, and from it they raise the relay's
 * count of round trips. The destructor stops the accepting thread before it drops the links which
 * that thread adds to.
 */
#include "support/wire_relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>
#include <system_error>

namespace pravu {
namespace {

using Clock = std::chrono::steady_clock;

// The path must leave room for the closing null. Where sun_path has 108 bytes, as on Linux, a path
// of 107 passes and one of 108 throws instead of being cut short.
sockaddr_un AddressOf(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.native().size() >= sizeof(address.sun_path)) {
    throw std::invalid_argument("socket path too long: " + path.native());
  }
  std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  return address;
}

[[noreturn]] void ThrowSystemError(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

int UnixSocket() {
  const int socket_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_fd < 0) ThrowSystemError("socket");
  return socket_fd;
}

// send may take only part of the bytes, so the loop goes on from where it stopped. MSG_NOSIGNAL
// turns a peer that has gone into a false result here, where SIGPIPE would end the whole process.
bool WriteAll(int fd, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t written = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// One direction of a connection: what is read at t is written at t + delay, in order, however much follows it.
class Pump {
 public:
  enum class Side { Program, Server };

  Pump(int from, int to, Side side, std::chrono::microseconds delay, std::atomic<int>& last_sender,
       std::atomic<long>& round_trips)
      : from_(from), to_(to), side_(side), delay_(delay), last_sender_(last_sender), round_trips_(round_trips) {
    writer_ = std::thread([this] { Write(); });
    reader_ = std::thread([this] { Read(); });
  }
  Pump(const Pump&) = delete;
  Pump& operator=(const Pump&) = delete;

  // Joining wakes nobody. The threads end once their sockets do, which is why Link shuts both down
  // before its pumps are destroyed.
  ~Pump() {
    reader_.join();
    writer_.join();
  }

 private:
  struct Chunk {
    Clock::time_point due;
    std::string bytes;  // empty at the end
  };

  void Read() {
    char buffer[64 * 1024];
    for (;;) {
      const ssize_t count = recv(from_, buffer, sizeof buffer, 0);
      if (count <= 0) break;
      const int me = static_cast<int>(side_);
      // Only a change of speaker counts. From -1, two chunks in a row from the program count once;
      // after the server speaks, the program's next chunk makes it two.
      if (side_ == Side::Program && last_sender_.exchange(me) != me) ++round_trips_;
      if (side_ == Side::Server) last_sender_ = me;
      Push({Clock::now() + delay_, std::string(buffer, static_cast<std::size_t>(count))});
    }
    // recv gave at least one byte for each chunk above, so an empty one can serve as the end mark.
    // It queues behind the data and is delayed like it, so nothing read earlier is lost.
    Push({Clock::now() + delay_, {}});
  }

  void Write() {
    for (;;) {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return !chunks_.empty(); });
      Chunk chunk = std::move(chunks_.front());
      chunks_.pop_front();
      // The lock is given up before the sleep so that the reader can go on stamping chunks. With a
      // delay of 10 ms, chunks read at 0 and 1 ms are due at 10 and 11 ms, not at 10 and 20.
      lock.unlock();
      std::this_thread::sleep_until(chunk.due);
      if (chunk.bytes.empty() || !WriteAll(to_, chunk.bytes)) break;
    }
    // The other end learns that this one is done, and a reader still waiting on it wakes.
    shutdown(to_, SHUT_WR);
    shutdown(from_, SHUT_RD);
  }

  void Push(Chunk chunk) {
    {
      const std::scoped_lock lock(mutex_);
      chunks_.push_back(std::move(chunk));
    }
    ready_.notify_one();
  }

  int from_, to_;
  Side side_;
  std::chrono::microseconds delay_;
  std::atomic<int>& last_sender_;
  std::atomic<long>& round_trips_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Chunk> chunks_;
  std::thread writer_, reader_;
};

}  // namespace

// Closes its descriptor last, once both pumps are done with it.
struct Descriptor {
  explicit Descriptor(int fd) : fd(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { close(fd); }
  int fd;
};

struct WireRelay::Link {
  Link(int program, int server, std::chrono::microseconds delay, std::atomic<long>& round_trips)
      : program(program),
        server(server),
        to_server(program, server, Pump::Side::Program, delay, last_sender, round_trips),
        to_program(server, program, Pump::Side::Server, delay, last_sender, round_trips) {}
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  // Wakes both pumps, which the members' destructors then wait for.
  ~Link() {
    shutdown(program.fd, SHUT_RDWR);
    shutdown(server.fd, SHUT_RDWR);
  }

  Descriptor program, server;
  // Stands before the pumps because their threads use it as soon as they are built. The value -1
  // is neither side, so the program's first bytes begin a round trip.
  std::atomic<int> last_sender = -1;
  Pump to_server;
  Pump to_program;
};

WireRelay::WireRelay(std::filesystem::path listen, std::filesystem::path server, std::chrono::microseconds delay)
    : listen_(std::move(listen)), server_(std::move(server)), delay_(delay) {
  if (pipe2(wake_.data(), O_CLOEXEC) != 0) ThrowSystemError("pipe");
  listener_ = UnixSocket();
  // bind refuses a path that already exists, so a socket file left there has to go first.
  std::filesystem::remove(listen_);
  const sockaddr_un address = AddressOf(listen_);
  if (bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) ThrowSystemError("bind");
  if (::listen(listener_, 64) != 0) ThrowSystemError("listen");
  acceptor_ = std::thread([this] { Accept(); });
}

WireRelay::WireRelay(std::filesystem::path server, std::chrono::microseconds delay)
    : server_(std::move(server)), delay_(delay) {
  if (pipe2(wake_.data(), O_CLOEXEC) != 0) ThrowSystemError("pipe");
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) ThrowSystemError("socket");
  // The port stays 0, which lets the system choose a free one. getsockname then tells which it
  // was.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (bind(listener_, reinterpret_cast<const sockaddr*>(&address), size) != 0) ThrowSystemError("bind");
  if (getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) ThrowSystemError("getsockname");
  port_ = ntohs(address.sin_port);
  if (::listen(listener_, 64) != 0) ThrowSystemError("listen");
  acceptor_ = std::thread([this] { Accept(); });
}

WireRelay::~WireRelay() {
  const char stop = 0;
  (void)!write(wake_[1], &stop, 1);
  // The byte in the pipe ends Accept's poll. Once the thread is joined no further link can appear,
  // so clearing the list gets them all.
  acceptor_.join();
  {
    const std::scoped_lock lock(links_mutex_);
    links_.clear();
  }
  close(listener_);
  close(wake_[0]);
  close(wake_[1]);
  if (!listen_.empty()) std::filesystem::remove(listen_);
}

void WireRelay::Accept() {
  for (;;) {
    pollfd waiting[] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (poll(waiting, 2, -1) < 0 && errno == EINTR) continue;
    // Looked at before the listener, so that a stop wins over a connection that is waiting at the
    // same moment.
    if (waiting[1].revents != 0) return;
    const int program = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (program < 0) continue;
    const int server = UnixSocket();
    const sockaddr_un address = AddressOf(server_);
    // When the server cannot be reached, the program just finds its connection closed, and the
    // relay goes on accepting.
    if (connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      close(program);
      close(server);
      continue;
    }
    const std::scoped_lock lock(links_mutex_);
    links_.push_back(std::make_unique<Link>(program, server, delay_, round_trips_));
  }
}

}  // namespace pravu
