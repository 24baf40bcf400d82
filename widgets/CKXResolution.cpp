/*
 * Stretches the 960 x 640 layout area along one axis to match the window's shape and works out the
 * shift that centres it. The single instance is created on first use with the plain layout size
 * and zero offsets, so init has to run before its sizes and offsets describe the window.
 */
#include "widgets/CKXResolution.h"

#include "engine/Director.h"
#include "engine/EngineReset.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Node.h"

CKXResolution* CKXResolution::m_pThis = nullptr;

CKXResolution* CKXResolution::Instance() {
    if (m_pThis == nullptr) {
        m_pThis = new CKXResolution();
        // Registered together with each creation; once destroyInstance has run, the next call here
        // builds a new adapter with default values, which needs init again.
        engine::registerGameReset(&CKXResolution::destroyInstance);
    }
    return m_pThis;
}

void CKXResolution::destroyInstance() {
    delete m_pThis;
    m_pThis = nullptr;
}

bool CKXResolution::init() {
    engine::log("CKXResolution::init..........");
    engine::Director* director = engine::Director::getInstance();
    const engine::Size window = director->getWinSize();
    const float width = window.width;
    const float height = window.height;
    // Wider than 3:2 widens the space; 3:2 or taller heightens it. The content
    // scale always comes out as 1, but the view expects it set when sizes differ.
    if (width / height > kLayoutWidth / kLayoutHeight) {
        if (height != m_fDesignHeight) {
            director->setContentScaleFactor(kLayoutHeight / m_fDesignHeight);
        }
        // A 1600 x 800 window gives 1600 * 640 / 800 = 1280, and an offset of (1280 - 960) / 2 =
        // 160.
        m_fDesignWidth = width * kLayoutHeight / height;
        m_fOffsetX = (m_fDesignWidth - kLayoutWidth) * 0.5f;
    } else {
        if (width != m_fDesignWidth) {
            director->setContentScaleFactor(kLayoutWidth / m_fDesignWidth);
        }
        // A 1024 x 768 window gives 768 * 960 / 1024 = 720 and an offset of 40; exactly 3:2 gives
        // 640 and 0.
        m_fDesignHeight = height * kLayoutWidth / width;
        m_fOffsetY = (m_fDesignHeight - kLayoutHeight) * 0.5f;
    }
    director->getOpenGLView()->setDesignResolutionSize(m_fDesignWidth, m_fDesignHeight,
                                                       engine::ResolutionPolicy::ShowAll);
    return true;
}

void CKXResolution::centerMainLayer(engine::Node* layer) const {
    if (layer == nullptr) {
        return;
    }
    layer->setPosition(m_fOffsetX, m_fOffsetY);
}
