#pragma once
// What the main window and the chart call of the tidal diamond windows and tools.
//
//   ShowDiamondInfo        chart pop-up "Tidal Stream Details" / double-click near a diamond
//   ShowDiamondEditor      Tools > "Edit Tidal Diamonds" and the start-up window's "Tidal Diamonds"
//   SaveTidalDiamonds      Tools > "Save Tidal Diamonds"
//   ShowMergeTidalStreams  Tools > "Merge Tidal Diamonds"
//   ChooseSecondDiamondFile, NextSecondDiamond, AppendSecondDiamond
//                          chart keys F8, F11, F12 while the Tools menu is shown
// Their messages and questions go through ShowMessage and AskYesNo; their file dialogs, printer
// and clipboard through streamsDialogs().

#include "streams/windows/diamond_window_state.h"
#include "streams/windows/frm_dia_info.h"
#include "streams/windows/frm_dia_rate.h"
#include "streams/windows/frm_edit_diamond.h"
#include "streams/windows/frm_merge_tidal_streams.h"
#include "streams/windows/frm_select_l25.h"
#include "streams/windows/stream_file_tools.h"
#include "streams/windows/streams_dialogs.h"
