// The screens of the grand-prix events: the tournaments and their rooms, the two ways in, the room with its clock, and
// the spectator's ticket.
#pragma once

#include "content/kit/kit.h"

namespace vx {

class GPE_Interface;
class GPE_SpectatorTicket_Panel;
class MultiplayerController;

kit::Widget tournamentScreens(MultiplayerController& room, GPE_Interface& lobby);
/// Hidden at first. `panel` is pointed at its component.
kit::Widget tournamentTicketOffer(Ref<GPE_SpectatorTicket_Panel>& panel);

}  // namespace vx
