<?xml version="1.0" encoding="utf-8"?>
<!--
  Body template of a restaurant: its photo (the large copy, linked to full
  size) beside its name, town, opening hours, ways of contact and accepted
  payments; then the restaurant's description (the page's text above), the
  main dishes with their photo and description (the page's text below),
  and the address with the map, linked to full size.
-->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:tolvex="urn:tolvex:xml-generation"
    exclude-result-prefixes="tolvex">

  <!-- The restaurant's record. -->
  <tolvex:xml-generation-rule><TagName>Restaurant</TagName><Action>Object</Action><ItemId>current</ItemId><ClassXmlTag>Restaurant</ClassXmlTag></tolvex:xml-generation-rule>

  <xsl:template name="body">
    <xsl:variable name="r" select="$page-root/Restaurant/Restaurant"/>
    <xsl:variable name="own-name"><xsl:call-template name="text"><xsl:with-param name="nodes" select="$r/RestaurantName"/></xsl:call-template></xsl:variable>
    <xsl:variable name="name">
      <xsl:choose>
        <xsl:when test="normalize-space($own-name)"><xsl:value-of select="$own-name"/></xsl:when>
        <xsl:otherwise><xsl:call-template name="page-name"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <div class="detail">
      <xsl:if test="$r/RestaurantPhoto/Image[ImageData/Size &gt; 0]">
        <div class="gallery-main">
          <xsl:call-template name="restaurant-picture">
            <xsl:with-param name="ref" select="$r/RestaurantPhoto"/>
            <xsl:with-param name="alt" select="$name"/>
            <xsl:with-param name="lazy" select="false()"/>
          </xsl:call-template>
        </div>
      </xsl:if>
      <div class="summary">
        <xsl:call-template name="page-heading"><xsl:with-param name="text" select="$name"/></xsl:call-template>
        <xsl:if test="normalize-space($r/AddressCity)"><p class="lead"><xsl:value-of select="normalize-space($r/AddressCity)"/></p></xsl:if>
        <xsl:variable name="hours"><xsl:call-template name="text"><xsl:with-param name="nodes" select="$r/OpeningHours"/></xsl:call-template></xsl:variable>
        <xsl:variable name="person" select="normalize-space(concat($r/ContactPerson, ' ', $r/ContactPersonTitle))"/>
        <xsl:variable name="facts">
          <xsl:if test="normalize-space($hours)">
            <div class="fact">
              <dt><xsl:call-template name="res"><xsl:with-param name="id">opening-hours</xsl:with-param></xsl:call-template></dt>
              <dd><xsl:call-template name="lines"><xsl:with-param name="text" select="$hours"/></xsl:call-template></dd>
            </div>
          </xsl:if>
          <xsl:if test="$person">
            <div class="fact">
              <dt><xsl:call-template name="res"><xsl:with-param name="id">contact-person</xsl:with-param></xsl:call-template></dt>
              <dd>
                <xsl:value-of select="normalize-space($r/ContactPerson)"/>
                <xsl:if test="normalize-space($r/ContactPerson) and normalize-space($r/ContactPersonTitle)">, </xsl:if>
                <xsl:value-of select="normalize-space($r/ContactPersonTitle)"/>
              </dd>
            </div>
          </xsl:if>
          <xsl:if test="normalize-space($r/Phone)">
            <div class="fact">
              <dt><xsl:call-template name="res"><xsl:with-param name="id">phone</xsl:with-param></xsl:call-template></dt>
              <dd><a href="tel:{translate(normalize-space($r/Phone), ' ()/-', '')}"><xsl:value-of select="normalize-space($r/Phone)"/></a></dd>
            </div>
          </xsl:if>
          <xsl:call-template name="fact"><xsl:with-param name="label">fax</xsl:with-param><xsl:with-param name="value" select="normalize-space($r/Fax)"/></xsl:call-template>
          <xsl:if test="normalize-space($r/Email)">
            <div class="fact">
              <dt><xsl:call-template name="res"><xsl:with-param name="id">email</xsl:with-param></xsl:call-template></dt>
              <dd><xsl:call-template name="email-link"><xsl:with-param name="text" select="$r/Email"/></xsl:call-template></dd>
            </div>
          </xsl:if>
          <xsl:if test="normalize-space($r/AlternateURL)">
            <xsl:variable name="url" select="normalize-space($r/AlternateURL)"/>
            <div class="fact">
              <dt><xsl:call-template name="res"><xsl:with-param name="id">website</xsl:with-param></xsl:call-template></dt>
              <dd>
                <!-- An address typed without its scheme ("www.example.com") is a web address, not a page of this site. -->
                <a>
                  <xsl:attribute name="href">
                    <xsl:if test="not(contains($url, '://')) and not(starts-with($url, 'mailto:'))">http://</xsl:if>
                    <xsl:value-of select="$url"/>
                  </xsl:attribute>
                  <xsl:value-of select="$url"/>
                </a>
              </dd>
            </div>
          </xsl:if>
        </xsl:variable>
        <xsl:if test="normalize-space($facts)"><dl class="facts"><xsl:copy-of select="$facts"/></dl></xsl:if>
        <!-- The payment forms are kept in the language the restaurant was
             last saved in (with a copy for the default language): each
             code once, whatever language holds it. -->
        <xsl:variable name="payments" select="$r/Payments[normalize-space()][not(. = preceding-sibling::Payments)]"/>
        <xsl:if test="$payments">
          <ul class="tags">
            <xsl:attribute name="aria-label"><xsl:call-template name="res"><xsl:with-param name="id">payments</xsl:with-param></xsl:call-template></xsl:attribute>
            <xsl:for-each select="$payments">
              <li><xsl:call-template name="list-text"><xsl:with-param name="node" select="."/></xsl:call-template></li>
            </xsl:for-each>
          </ul>
        </xsl:if>
      </div>
    </div>
    <xsl:call-template name="page-text"><xsl:with-param name="part">top</xsl:with-param></xsl:call-template>
    <!-- The main dishes: their photo and their description (the page's closing text). -->
    <xsl:variable name="dishes"><xsl:call-template name="bottom"/></xsl:variable>
    <xsl:if test="$r/MainDishesPhoto/Image[ImageData/Size &gt; 0] or normalize-space($dishes)">
      <section class="section" aria-labelledby="dishes-title">
        <h2 id="dishes-title" class="section-title"><xsl:call-template name="res"><xsl:with-param name="id">main-dishes</xsl:with-param></xsl:call-template></h2>
        <!-- The photo beside the text (one above the other on phones). -->
        <div class="detail">
          <xsl:if test="$r/MainDishesPhoto/Image[ImageData/Size &gt; 0]">
            <div class="gallery-main">
              <xsl:call-template name="restaurant-picture">
                <xsl:with-param name="ref" select="$r/MainDishesPhoto"/>
                <xsl:with-param name="alt"><xsl:call-template name="res"><xsl:with-param name="id">main-dishes</xsl:with-param></xsl:call-template></xsl:with-param>
              </xsl:call-template>
            </div>
          </xsl:if>
          <xsl:if test="normalize-space($dishes)">
            <div class="user-content bodyContent"><xsl:call-template name="bottom"/></div>
          </xsl:if>
        </div>
      </section>
    </xsl:if>
    <xsl:call-template name="restaurant-address"><xsl:with-param name="r" select="$r"/><xsl:with-param name="name" select="$name"/></xsl:call-template>
  </xsl:template>

  <!-- The restaurant's address and its map; nothing when both are empty. -->
  <xsl:template name="restaurant-address">
    <xsl:param name="r"/>
    <xsl:param name="name"/>
    <xsl:variable name="city-line" select="normalize-space(concat($r/AddressCity, ' ', $r/AddressProvince))"/>
    <xsl:variable name="lines" select="normalize-space(concat($r/AddressLine1, $r/AddressLine2, $city-line, $r/AddressCountry))"/>
    <xsl:variable name="map" select="$r/RestaurantMap/Image[ImageData/Size &gt; 0]"/>
    <xsl:if test="$lines or $map">
      <section class="section" aria-labelledby="address-title">
        <h2 id="address-title" class="section-title"><xsl:call-template name="res"><xsl:with-param name="id">address</xsl:with-param></xsl:call-template></h2>
        <div class="detail">
        <xsl:if test="$lines">
          <address class="contact-details">
            <strong><xsl:value-of select="$name"/></strong><br/>
            <xsl:if test="normalize-space($r/AddressLine1)"><xsl:value-of select="normalize-space($r/AddressLine1)"/><br/></xsl:if>
            <xsl:if test="normalize-space($r/AddressLine2)"><xsl:value-of select="normalize-space($r/AddressLine2)"/><br/></xsl:if>
            <xsl:if test="$city-line"><xsl:value-of select="$city-line"/><br/></xsl:if>
            <xsl:if test="normalize-space($r/AddressCountry)">
              <xsl:call-template name="country-name"><xsl:with-param name="code" select="normalize-space($r/AddressCountry)"/></xsl:call-template>
            </xsl:if>
          </address>
        </xsl:if>
        <xsl:if test="$map">
          <div class="gallery-main">
            <xsl:call-template name="restaurant-picture">
              <xsl:with-param name="ref" select="$r/RestaurantMap"/>
              <xsl:with-param name="alt">
                <xsl:call-template name="res"><xsl:with-param name="id">map</xsl:with-param></xsl:call-template>
                <xsl:value-of select="concat(': ', $name)"/>
              </xsl:with-param>
            </xsl:call-template>
          </div>
        </xsl:if>
        </div>
      </section>
    </xsl:if>
  </xsl:template>

  <!-- A photo of the restaurant, linked to its large copy. -->
  <xsl:template name="restaurant-picture">
    <xsl:param name="ref"/>
    <xsl:param name="alt"/>
    <xsl:param name="lazy" select="true()"/>
    <xsl:call-template name="photo">
      <xsl:with-param name="ref" select="$ref"/>
      <xsl:with-param name="alt" select="$alt"/>
      <xsl:with-param name="lazy" select="$lazy"/>
    </xsl:call-template>
  </xsl:template>

</xsl:stylesheet>
