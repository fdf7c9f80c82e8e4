// Pick lists over the tables of the electrical network: the user picks
// entries one by one from a paged menu until "- exit".
#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "dialogue/help_texts.h"
#include "dialogue/menus.h"
#include "networks/electrical_network.h"
#include "networks/electrical_parts.h"

namespace halv {

namespace {

using electrical_parts::phase_name;

// EMENU's pick on entry: list the items, then ask.
constexpr int kListed = -3;

// What one pick list shows.
struct PickListForm {
  // pick_entries hands this to gethelptext once, before the menu opens; the lines it finds are
  // what the "? help" item shows.
  const char* help_topic;
  const char* title;
  // Every line of the menu is padded to this width, so it has to cover the heading as well as the
  // longest text the entry function builds.
  std::size_t width;
  const char* heading;
  std::size_t rule;         // underscores of the rule
  const char* page_dashes;  // the end of the page line
  const char* prompt;       // shown after each answer; none for the node list
};

// Brings a name to the twelve-character column that the headings are laid out for.
std::string a12(std::string_view text) { return pad(text, 12); }

// The selection key EMKEY gives for an entry number. The status is not passed on, so the caller
// gets whatever key was set.
std::string key_of(int index) {
  std::string key;
  int status = 0;
  EMKEY(index, key, status);
  return key;
}

// The menu: the heading, the entries of the page shown, and the five
// control items (the rule or page line, two blank items, help and exit).
std::vector<std::string> menu_items(const PickListForm& form, int entries,
                                    const std::function<std::string(int)>& entry) {
  std::vector<std::string> items;
  items.push_back(pad(form.heading, form.width));
  const int first = MenuPaging.first_item;
  const int last = first + MenuPaging.items_per_page;
  for (int i = 1; i <= entries; ++i) {
    // The entry function is called just for the entries of the page on show, with the number i
    // counted from 1 as in the network's tables.
    if (i >= first && i <= last) items.push_back(pad(key_of(i) + " " + entry(i), form.width));
  }
  // A list that fits one page gets a plain rule; otherwise this item turns the page, reading for
  // instance "0 page:  2 of  5 ---------".
  items.push_back(pad(MenuPaging.more_pages == 0
                          ? "  " + std::string(form.rule, '_')
                          : "0 page: " + fmt_I(MenuPaging.current_page, 2) + " of " +
                                fmt_I(MenuPaging.page_count, 2) + form.page_dashes,
                      form.width));
  items.push_back(pad("", form.width));
  items.push_back(pad("", form.width));
  items.push_back(pad("? help", form.width));
  items.push_back(pad("- exit", form.width));
  return items;
}

// Runs one pick list to its end. The numbers picked go into picked in the order of picking, and
// count says how many there are; "- exit" is the one way out. The outer loop rebuilds the items
// from MenuPaging, while the inner one asks again with the same items after help or a blank line.
void pick_entries(const PickListForm& form, int entries,
                  const std::function<std::string(int)>& entry, int& count, std::span<int> picked) {
  int help_lines = 0;
  gethelptext("enetmisc", form.help_topic, help_lines);
  count = 0;
  // Clears as many slots as there are entries, but no more than the span has: ten slots and four
  // entries clear the first four. The max keeps a negative count from turning into a huge unsigned
  // size.
  std::fill(picked.begin(),
            picked.begin() + std::min<std::size_t>(picked.size(),
                                                   static_cast<std::size_t>(std::max(entries, 0))),
            0);
  // These two figures describe what menu_items builds around the entries, one heading and five
  // closing items, and must change with it.
  MenuPaging.header_items = 1;
  MenuPaging.control_items = 5;
  MenuPaging.list_length = entries;
  // MENUPAGE runs once the header, control and length fields are set and before the first
  // menu_items, which reads the page position from MenuPaging.
  int action = 1;
  MENUPAGE(action);
  for (;;) {
    const std::vector<std::string> items = menu_items(form, entries, entry);
    const int n = static_cast<int>(items.size());
    // Each rebuilt list starts from kListed, so the new items are shown before the user is asked.
    int pick = kListed;
    for (;;) {
      EMENU(form.title, items, n, pick);
      if (form.prompt != nullptr) USRMSG(form.prompt, "", "-");
      if (pick == n) {
        // Puts a blank in place of the prompt, which would otherwise stay on show after the menu
        // is left.
        if (form.prompt != nullptr) USRMSG(" ", "", "-");
        return;
      }
      if (pick == n - 1) {
        int st = 0;
        EHELPD("Select node", help_lines, "-", 0, 0, st);
        pick = kListed;
        continue;
      }
      // The two blank lines carry no action; the same menu is asked again.
      if (pick == n - 3 || pick == n - 2) {
        pick = kListed;
        continue;
      }
      break;
    }
    // The heading, or an answer below it, picks nothing and the list is built anew.
    if (pick <= 1) continue;
    // This line turns the page when there are several. On a single page it is just the rule, and
    // picking it only redraws the list.
    if (pick == n - 4) {
      if (MenuPaging.more_pages != 0) {
        int turn = 20;
        MENUPAGE(turn);
      }
      continue;
    }
    // The line number depends on the page shown, so MENUPICK turns it into the entry number in the
    // whole table; in_list stays 0 when the line is no entry.
    int index = 0;
    int in_list = 0;
    MENUPICK(n, pick, index, in_list);
    if (in_list == 0) continue;
    // Only the count slots filled so far are searched, since those after them hold no picks.
    const auto end = picked.begin() + count;
    if (std::find(picked.begin(), end, index) != end) {
      edisp(TerminalChannels.output, "Already picked this item...");
      continue;
    }
    // The bound keeps count within the span: once picked is full, a further pick is dropped
    // without a message.
    if (count < static_cast<int>(picked.size())) picked[static_cast<std::size_t>(count++)] = index;
  }
}

constexpr const char* kDashes = " ---------";

}  // namespace

// Picks among the network's nodes. This is the one list without a prompt, so pick_entries neither
// writes nor blanks a message for it.
void ENNODSEL(int& count, std::span<int> picked) {
  static constexpr PickListForm kForm{"elect_node_select",
                                      " Electrical nodes",
                                      54,
                                      "  Node name   | Phase Type   |No| Node type   |Vbase",
                                      32,
                                      kDashes,
                                      nullptr};
  const ElectricalNetworkType& e = ElectricalNetwork;
  pick_entries(
      kForm, e.node_count,
      [&](int i) {
        const ElectricalNode& n = e.nodes[i];
        return a12(n.name) + "  " + a12(phase_name(n.phase_type)) + "  " + fmt_I(n.phase, 2) +
               "  " + a12(n.node_type_name) + "  " + fmt_F(n.base_voltage, 5, 0);
      },
      count, picked);
}

// Picks among the hybrid components; each row ends with the three connected nodes and the three
// location numbers.
void ENHYBSEL(int& count, std::span<int> picked) {
  static constexpr PickListForm kForm{
      "hybrid_node_select",
      " Hybrid components ",
      66,
      "  Comp name   | Comp type   | Phase Type  |Con. Nods | Location",
      32,
      kDashes,
      "Select node(s) then exit"};
  const ElectricalNetworkType& e = ElectricalNetwork;
  pick_entries(
      kForm, e.hybrid_count,
      [&](int i) {
        const HybridComponent& h = e.hybrids[i];
        std::string text =
            a12(h.name) + "  " + a12(h.kind_name) + "  " + a12(phase_name(h.phase_type)) + "  ";
        // The store's slots run from 1 to 3; each number takes two places and a space, so nodes 4,
        // 12 and 0 read " 4 12  0 ".
        for (int k = 1; k <= 3; ++k) text += fmt_I(h.nodes[k], 2) + " ";
        text += "  ";
        for (int k = 1; k <= 3; ++k) text += fmt_I(h.location[k], 2) + " ";
        return text;
      },
      count, picked);
}

// Picks among the power-only components, shown with their identifier and up to three connected
// nodes.
void ENPOWSEL(int& count, std::span<int> picked) {
  static constexpr PickListForm kForm{"power_node_select",
                                      " Power only components:",
                                      46,
                                      "  Comp. name   |id| Phase type  | Con. Nods",
                                      32,
                                      kDashes,
                                      "Select component(s) then exit"};
  const ElectricalNetworkType& e = ElectricalNetwork;
  pick_entries(
      kForm, e.power_only_count,
      [&](int i) {
        const PowerOnlyComponent& p = e.power_only[i];
        std::string text = a12(p.name) + "  " + fmt_I(p.identifier, 2) + "  " +
                           a12(phase_name(p.phase_type)) + "  ";
        for (int k = 1; k <= 3; ++k) text += fmt_I(p.nodes[k], 2) + " ";
        return text;
      },
      count, picked);
}

// Picks among the connecting components. The narrowest of the lists, hence its shorter rule and
// page line end.
void ENCNCSEL(int& count, std::span<int> picked) {
  static constexpr PickListForm kForm{"power_connection_select",
                                      " Connecting components: ",
                                      34,
                                      "  Comp. name   |id| Phase type",
                                      29,
                                      " ------",
                                      "Select component(s) then exit"};
  const ElectricalNetworkType& e = ElectricalNetwork;
  pick_entries(
      kForm, e.connecting_count,
      [&](int i) {
        const ConnectingComponent& c = e.connecting[i];
        return a12(c.name) + "  " + fmt_I(c.database_reference, 2) + "  " +
               a12(phase_name(c.phase_type));
      },
      count, picked);
}

// Picks among the connections, each shown with its connecting component, phases, start nodes and
// end nodes.
void ENCONSEL(int& count, std::span<int> picked) {
  static constexpr PickListForm kForm{"elec_connection_select",
                                      " Connections: ",
                                      60,
                                      "   Conn comp  | Phase type   | Phase | Strt nod | End nod",
                                      32,
                                      kDashes,
                                      "Select connection(s) then exit"};
  const ElectricalNetworkType& e = ElectricalNetwork;
  pick_entries(
      kForm, e.connection_count,
      [&](int i) {
        const ElectricalConnection& c = e.connections[i];
        // A connection holds only the number of its component. One outside the table gives a blank
        // column instead of a read beyond the table's ends.
        const std::string component = c.component >= 1 && c.component <= kMaxConnectingComponents
                                          ? e.connecting[c.component].name
                                          : std::string();
        std::string text = a12(component) + "  " + a12(phase_name(c.phase_type)) + "  ";
        for (int k = 1; k <= 3; ++k) text += " " + fmt_I(c.phases[k], 1);
        text += "  ";
        for (int k = 1; k <= 3; ++k) text += " " + fmt_I(c.start_nodes[k], 2);
        text += "  ";
        for (int k = 1; k <= 3; ++k) text += " " + fmt_I(c.end_nodes[k], 2);
        return text;
      },
      count, picked);
}

}  // namespace halv
