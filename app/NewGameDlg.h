#pragma once
// CNewGameDlg: board size, player count and seats for a new game.

#include <cstdint>

#include "platform/window/Dialog.h"

class CNewGameDlg : public CDialog {
public:
    CNewGameDlg();

    const MessageMap* GetMessageMap() const override { return MessageMapOf(); }
    static const MessageMap* MessageMapOf();
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // Enables the seat rows up to the number typed; only the first character counts.
    void OnUpdatePlayersEdit();
    void OnUpdateSizeEdit() {}

    CSpinButtonCtrl m_spinPlayers;
    CSpinButtonCtrl m_spinWidth;
    CSpinButtonCtrl m_spinHeight;
    std::int32_t m_nHeight = 0;
    std::int32_t m_nWidth = 0;
    std::int32_t m_nPlayers = 0;
    std::int32_t m_nSeat1 = -1;
    std::int32_t m_nSeat2 = -1;
    std::int32_t m_nSeat3 = -1;
    std::int32_t m_nSeat4 = -1;
    std::uint8_t m_bInitialised = 0;
};
