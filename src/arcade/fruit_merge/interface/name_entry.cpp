/*
 * Takes the player's name from a panel and stores it, while a listener on the gender field swaps
 * the profile picture with each change of the text.
 */
#include "arcade/fruit_merge/interface/name_entry.h"

#include "arcade/fruit_merge/board/saved_board.h"
#include "engine/storage/store.h"

namespace kk::fruit_merge {

void NameEntry::OnEnterPressed() {
  // Refused only if both fields are empty: an age alone gets through, and an empty name is then
  // stored.
  if (startName->text().empty() && startAge->text().empty()) return Log("Plz Enter your Name....");
  store::SetInt(kStartNameKey, 1);
  startNamePanel->SetActive(false);
  Log("{} Entered", startName->text());
  store::SetString("PlayerName", startName->text());
}

void NameEntry::OnValueChanged(const std::string& data) {
  if (data.empty()) Log("Gender is empty");
  const bool male = data == "Male" || data == "male";
  const bool female = data == "Female" || data == "female";
  profileIcon->node().SetActive(male || female);
  if (male || female) profileIcon->SetSprite(male ? maleIcon : femaleIcon);
}

}  // namespace kk::fruit_merge
