// devserver: the reference back-end and configuration server for Cub Rescue, on 127.0.0.1 only.
//   devserver [--port N] [--port-file FILE] [--data-dir DIR] [--overlay DIR] [--fault NAME]
//             [--stall-seconds S] [--zendra FILE] [--app-config FILE] [--document FILE] [--ad-list FILE]
// Runs until SIGINT or SIGTERM.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "dev_server.h"
#include "platform/device/device.h"
#include "platform/storage/data_files.h"

#ifndef CUBRESCUE_SOURCE_DIR
#define CUBRESCUE_SOURCE_DIR "."
#endif

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const fs::path source = CUBRESCUE_SOURCE_DIR;
  devserver::ServerOptions o;
  o.port = 47810;  // the port the game's own Configs point at
  o.dataDir = eng::Device::UserDataFolder("cubrescue-devserver");  // the folder scripts/play gives it
  o.zendraConfig = source / "assets/Configs/Zendra.json";
  o.document = source / "tools/devserver/game_config.json";
  o.adList = source / "tools/devserver/ad_list.json";
  fs::path appConfig = source / "assets/Configs/AppConfig.json";
  std::string portFile, overlay, fault = "none";

  CLI::App app{"Cub Rescue reference back-end and configuration server (loopback only)"};
  app.add_option("--port", o.port, "Port on 127.0.0.1 (default 47810, as the game's assets expect; 0: any free port)")->check(CLI::Range(0, 65535));
  app.add_option("--port-file", portFile, "Write the port in use to FILE once serving");
  app.add_option("--data-dir", o.dataDir, "Where accounts.json and requests.jsonl live");
  app.add_option("--overlay", overlay, "Write an assets overlay (Configs/) pointing the game at this server");
  app.add_option("--fault", fault, "none, refuse, stall, garbage, huge, bad-sign or http500");
  app.add_option("--stall-seconds", o.stallSeconds, "How long the stall fault holds each answer")->check(CLI::Range(0.0, 3600.0));
  app.add_option("--zendra", o.zendraConfig, "The game's Configs/Zendra.json (signing key, game id)");
  app.add_option("--app-config", appConfig, "The game's Configs/AppConfig.json (for the overlay)");
  app.add_option("--document", o.document, "The game configuration document to serve");
  app.add_option("--ad-list", o.adList, "The ad list and ad application keys");
  CLI11_PARSE(app, argc, argv);
  if (!devserver::ParseFault(fault, o.fault)) {
    std::cerr << "devserver: unknown fault '" << fault << "'\n";
    return 2;
  }

  // Signals are taken by one thread with sigwait, so stopping is not done inside a handler.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  devserver::DevServer server(o);
  if (!server.Start()) return 1;
  if (!overlay.empty() && !devserver::WriteGameOverlay(overlay, o.zendraConfig, appConfig, server)) return 1;
  if (!portFile.empty() && !eng::WriteFileAtomic(portFile, std::to_string(server.port()))) return 1;
  std::fprintf(stderr, "devserver: serving %s (fault: %s); requests in %s\n", server.baseUrl().c_str(), fault.c_str(),
               (o.dataDir / "requests.jsonl").c_str());
  int sig = 0;
  sigwait(&signals, &sig);
  server.Stop();
  return 0;
}
