/*
 * Gives each game event a function of its own, so that callers need not write event names. Each
 * one passes a fixed prefix, and a number or text where it has one, to a private Send, which joins
 * them. The value becomes part of the name and not a parameter, so each level or item is a
 * separate event.
 */
#pragma once

#include <string_view>

namespace kk::shell {

/// The analytics events of the games. LS is a level's start, LC its completion, LF its failure.
class GameFirebaseEvent {
 public:
  static void SelectedGameName(std::string_view name) { Send("Click_", name); }
  static void ShownAd() { Send("InterstitialAd_Shown"); }
  static void AdFailedToShow() { Send("InterstitialAd_Failed"); }

  // BubbleLevelStart(3) sends "Bubble_LS_3". Numbers go out as given, so whether counting starts
  // at 0 or 1 is up to the caller.
  static void BubbleLevelStart(int sheet) { Send("Bubble_LS_", sheet); }
  static void BubbleLevelComplete(int sheet) { Send("Bubble_LC_", sheet); }
  static void BubbleSelect(int shape) { Send("Bubble_Shape_Select_", shape); }
  static void XylophoneSelect(int choice) { Send("Xylophone_Select_", choice); }
  static void AsmrSoundClick(std::string_view name) { Send("AsmrSound_Click_", name); }
  static void BoobaSpecialGlass() { Send("BoobaWater_SG_Click"); }
  static void BoobaSpecialFruit() { Send("BoobaWater_SF_Click"); }
  static void EatingItemSelect(std::string_view item) { Send("Eating_Select_", item); }
  static void FridgeStickerSelect(int sticker) { Send("FridgeSticker_Select_", sticker); }

  static void FishingLevelStart(int level) { Send("Fishing_LS_", level); }
  static void FishingLevelComplete(int level) { Send("Fishing_LC_", level); }
  static void DalgonaCandySelect(int candy) { Send("Dalgona_Select_", candy); }
  // These three carry no level, so all rounds are counted under the same names.
  static void DalgonaLevelStart() { Send("Dalgona_LS"); }
  static void DalgonaLevelComplete() { Send("Dalgona_LC"); }
  static void DalgonaLevelFailed() { Send("Dalgona_LF"); }
  // The names sent say FlipPuzzle, which is what to look for in the reports.
  static void MemoryCardLevelStart(int level) { Send("FlipPuzzle_LS_", level); }
  static void MemoryCardLevelComplete(int level) { Send("FlipPuzzle_LC_", level); }
  static void AirHockeyLevelStart() { Send("AirHockey_LS"); }
  static void AirHockeyLevelComplete() { Send("AirHockey_LC"); }
  static void AirHockeyLevelFailed() { Send("AirHockey_LF"); }
  static void AirHockeyLevelRestart() { Send("AirHockey_LR"); }
  static void FmPowerUp(std::string_view name) { Send("FM_PowerUp_", name); }
  // The action is the whole rest of the name: "Revive" would send "FM_Revive".
  static void FmReviveRestart(std::string_view action) { Send("FM_", action); }
  static void TtRestart() { Send("TT_Restart"); }

  static void WsLevelStart(int level) { Send("WS_LS_", level); }
  static void WsLevelComplete(int level) { Send("WS_LC_", level); }
  static void WsPowerUp(std::string_view name) { Send("WS_PowerUp_", name); }
  static void CcLevelStart(int level) { Send("CC_LS_", level); }
  static void CcLevelComplete(int level) { Send("CC_LC_", level); }
  static void CcPowerUp(std::string_view name) { Send("CC_PowerUp_", name); }
  static void BpRestart() { Send("BP_Restart"); }
  static void HpPowerUp(std::string_view name) { Send("HP_PowerUp_", name); }
  static void HpOnRevive() { Send("HP_Revive"); }

 private:
  // With no text the prefix is the full name. The text is copied into a new string before the
  // event is triggered, so a temporary will do.
  static void Send(std::string_view prefix, std::string_view text = {});
  static void Send(std::string_view prefix, int number);
};

}  // namespace kk::shell
