#pragma once

#include <memory>
#include <string>

#include "engine/OrbState.h"

class Network;
class OrbButton;
class OrbPoint;
class OrbText;

// The screen between games. With no shots recorded it is the first briefing of the current network
// ("ALERT!", "BEGIN" starts the tapes); after a game it is the debriefing, won only when every
// saboteur was shot ("AGAIN" draws a new network and briefs it). Everything is decided once, in
// create.
class MenuState : public OrbState {
 public:
  static constexpr uint32_t kEliminatedColor = 0xFF20A000;
  static constexpr uint32_t kEscapedColor = 0xFFA00010;

  void create() override;

  std::shared_ptr<OrbText> titleText;
  std::shared_ptr<OrbText> messageText;
  std::shared_ptr<OrbButton> nextButton;

  // Whether every person of the chain is among the killed ids.
  static bool isVictory(const std::string& chain, const std::string& killedIds);
  // The variant's message with "[SAB0]" and "[SAB1]" replaced by the names of the chain's first and
  // last person.
  static std::string message(bool first, bool victory, const std::string& chain,
                             const Network& network);

 private:
  void addTitle(const std::string& title);
  void addMessage(const std::string& text);
  void addSuspect(const std::string& id, const OrbPoint& anchor, bool first,
                  const std::string& killedIds);
  static void onBegin();
  static void onAgain();
};
