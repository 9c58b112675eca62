/*
 * Gives code a compile-time name for each achievement id, so that a mistyped name fails to build
 * where a mistyped text would not.
 */
#pragma once
// The ids of the achievements configured on the achievements service, in the service's order. The
// achievement assets carry them as their androidId.

namespace tessara::GPGSIds {

// Each text is "tessara." followed by the constant's name without its "achievement_" prefix.
// Nothing in this header ties a text to the asset that carries it, so the two have to be changed
// together. The constants are pointers: comparing two of them with == compares addresses, so
// compare the text instead.
inline constexpr const char* achievement_lift_off = "tessara.lift_off";
inline constexpr const char* achievement_clean_slate = "tessara.clean_slate";
inline constexpr const char* achievement_tranquility = "tessara.tranquility";
inline constexpr const char* achievement_steadfast = "tessara.steadfast";
inline constexpr const char* achievement_resolute = "tessara.resolute";
inline constexpr const char* achievement_relentless = "tessara.relentless";
inline constexpr const char* achievement_tenacious = "tessara.tenacious";
inline constexpr const char* achievement_apprentice = "tessara.apprentice";
inline constexpr const char* achievement_student = "tessara.student";
inline constexpr const char* achievement_expert = "tessara.expert";
inline constexpr const char* achievement_master = "tessara.master";
// Only "achievement_" is dropped here too, which is why the word tessara appears twice in the
// text.
inline constexpr const char* achievement_tessara_god = "tessara.tessara_god";
inline constexpr const char* achievement_baby_steps = "tessara.baby_steps";
inline constexpr const char* achievement_neurons_firing = "tessara.neurons_firing";
inline constexpr const char* achievement_unlocked_potential = "tessara.unlocked_potential";
inline constexpr const char* achievement_enlightenment = "tessara.enlightenment";
inline constexpr const char* achievement_friends_list_with_benefits = "tessara.friends_list_with_benefits";
inline constexpr const char* achievement_thrifty = "tessara.thrifty";
inline constexpr const char* achievement_astute = "tessara.astute";
inline constexpr const char* achievement_sagacious = "tessara.sagacious";
inline constexpr const char* achievement_omniscient = "tessara.omniscient";
inline constexpr const char* achievement_trifecta = "tessara.trifecta";
inline constexpr const char* achievement_six_of_a_kind = "tessara.six_of_a_kind";
inline constexpr const char* achievement_full_of_eight = "tessara.full_of_eight";
inline constexpr const char* achievement_it_was_intentional = "tessara.it_was_intentional";
inline constexpr const char* achievement_vigorous = "tessara.vigorous";
inline constexpr const char* achievement_marathon = "tessara.marathon";
inline constexpr const char* achievement_welcome_to_the_dojo = "tessara.welcome_to_the_dojo";

} // namespace tessara::GPGSIds
