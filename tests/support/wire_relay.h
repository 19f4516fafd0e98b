#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace pravu {

// Stands between the program and a PostgreSQL server's socket as an office network would: each direction is held back
// by `delay`, and the round trips are counted on the wire. A round trip begins whenever the program sends after the
// server last spoke on that connection, so a statement that waits for its answer costs one, and so does a connection's
// every step of its start.
//
//   WireRelay relay(folder / db.ServerSocket().filename(), db.ServerSocket(), 10ms);
//   storage::Open(db.LocationThrough(folder), schema);
class WireRelay {
 public:
  WireRelay(std::filesystem::path listen, std::filesystem::path server, std::chrono::microseconds delay);
  // Listens on a port of the loopback instead, Port(), as a server of the network does.
  WireRelay(std::filesystem::path server, std::chrono::microseconds delay);
  WireRelay(const WireRelay&) = delete;
  WireRelay& operator=(const WireRelay&) = delete;
  ~WireRelay();

  int Port() const { return port_; }
  long RoundTrips() const { return round_trips_; }
  // The round trips that `work` makes.
  template <typename Work>
  long RoundTripsDuring(const Work& work) {
    const long before = round_trips_;
    work();
    return round_trips_ - before;
  }

 private:
  struct Link;

  void Accept();

  std::filesystem::path listen_;
  std::filesystem::path server_;
  std::chrono::microseconds delay_;
  int listener_ = -1;
  int port_ = 0;
  std::array<int, 2> wake_{-1, -1};
  std::atomic<long> round_trips_ = 0;
  std::mutex links_mutex_;
  std::vector<std::unique_ptr<Link>> links_;
  std::thread acceptor_;
};

}  // namespace pravu
